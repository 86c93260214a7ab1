#!/usr/bin/env python3
"""Writes assets/inventory.txt: every picture name the game loads, one per line.

Lines are "frame NAME" (a sprite frame of one of the five atlases) or "file PATH" (a file
under the resource root), followed by "WxH" where the game relies on the size. A leading "?" marks names another part of the project supplies:
the resource-root test reports them while missing instead of failing.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from art.catalog import PLACES, drink_keys  # noqa: E402

# Pictures of the glasses and the pour, drawn with the cup code.
CUP_FRAMES = (["arrow_up.png", "line_red.png", "cup_rec_side.png", "cup_rec_top.png",
               "cup_rec_bottom.png", "cup_tra_bottom.png", "cup_highlight.png",
               "drink_overflow_0.png", "drink_overflow_0_1.png", "drink_overflow_1.png",
               "drink_overflow_2.png", "drink_overflow_3.png"]
              + [f"column_{i}.png" for i in range(8)])
CUP_FILES = ["texture/square.png", "texture/triangle.png", "texture/round.png"]

FRAMES = ([f"fireplace_{i}.png" for i in range(1, 6)]
          + ["failed_0.png", "failed_1.png", "hart_icon.png", "hart_title_icon.png",
             "coin_title_icon.png", "coin_icon.png", "coin.png", "btn_facebook_share.png",
             "btn_twitter_share.png", "icon_rankup.png", "icon_rankdown.png", "panel_blue.png",
             "tab_brawn.png", "tab_white.png", "title_en.png", "btn_mode_disable.png",
             "lock_icon.png", "btn_home.png", "pot_unknown.png", "icon_new_l.png", "lock.png",
             "icon_new_s.png", "btn_pot_unknown.png", "dot_grey.png", "dot_white.png",
             "left_white.png", "left_alpha.png", "right_white.png", "right_alpha.png",
             "btn_110_black.png", "panel_gift.png", "gift_rays.png",
             "coin_pile.png"]
          + [f"tray_{place}.png" for place in PLACES]
          + [f"btn_pot_{key}.png" for key in drink_keys()]
          + [f"btn_pot_{key}_locked.png" for key in drink_keys()]
          + [f"pot_{key}.png" for key in drink_keys()])

FILES = (["texture/logo_brolvik.png", "texture/loading.png", "texture/snow.png",
          "texture/bg/bg_clg.jpg", "texture/more_coin_btn.png", "texture/closs.png",
          "texture/vic.png", "texture/gam.png", "texture/vic_disabled.png",
          "texture/gam_disabled.png"]
         + [f"texture/common/{name}.png" for name in
            ["btn_free_coin_b", "btn_free_coin_g", "btn_free_coin_font", "icon_free_coin",
             "btn_free_coin_b_n", "btn_free_coin_g_n", "btn_more_games",
             "btn_more_games_font", "icon_moregames", "icon_hand", "icon_skilled",
             "icon_master", "icon_perfect", "particle_rect", "btn_free_coin_b_disabled",
             "btn_free_coin_b_n_disabled", "btn_more_games_disabled"]]
         + [f"texture/other/botton{i}.png" for i in range(1, 5)]
         + ["texture/bg_clg.png"]
         # Named both ways in the game; the file form is kept beside the frame.
         + [f"texture/{name}.png" for name in
            ["coin", "btn_facebook_share", "btn_twitter_share", "icon_rankup", "icon_rankdown"]]
         + [f"texture/bg/bg_{place}.png" for place in PLACES]
         + [f"texture/other/touxiang/{i}.png" for i in range(1, 13)]
         + ["texture/flag/us.png", "texture/flag/cn.png"])


# Sizes the game relies on ("WxH"); names not listed may have any size.
SIZES = {f"tray_{place}.png": "960x180" for place in PLACES}
SIZES.update({f"texture/bg/bg_{place}.png": "960x1280" for place in PLACES})
SIZES.update({f"texture/other/touxiang/{i}.png": "250x250" for i in range(1, 13)})
SIZES.update({"texture/snow.png": "32x32", "cup_highlight.png": "210x200",
              "texture/square.png": "64x64", "texture/triangle.png": "64x55",
              "texture/round.png": "64x64"})
SIZES.update({f"drink_overflow_{i}.png": "180x400" for i in range(1, 4)})


def line(kind, name):
    size = SIZES.get(name)
    return f"{kind} {name} {size}" if size else f"{kind} {name}"


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    lines = ["# Every picture the game loads by name (written by tools/art/inventory.py)."]
    lines += [line("frame", name) for name in FRAMES]
    lines += [line("file", path) for path in FILES]
    lines += [line("frame", name) for name in CUP_FRAMES]
    lines += [line("file", path) for path in CUP_FILES]
    (root / "assets" / "inventory.txt").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
