"""The interface frames of the common and other atlases: icons, buttons, panels, tabs."""
from . import buttons, glyphs, icons, panels
from . import palette as P
from .lettering import word

# Round icon buttons: frame base name, colour, pictogram (and its arguments).
ICON_BUTTONS = [
    ("btn_help", P.TEAL, glyphs.question, (word,)),
    ("btn_settings", P.TEAL, glyphs.gear, ()),
    ("btn_change", P.ACCENT, glyphs.crate, ()),
    ("btn_buy", P.ACCENT, glyphs.cart, ()),
    ("btn_message", P.TEAL, glyphs.envelope, ()),
    ("btn_facebook", P.BLUE, glyphs.people, ()),
    ("btn_twitter", P.BLUE, glyphs.bubble, ()),
    ("btn_share", P.BLUE, glyphs.share, ()),
    ("btn_home", P.ACCENT, glyphs.house, ()),
    ("btn_back", P.TEAL, glyphs.arrow, ("left",)),
    ("btn_close", P.RED, glyphs.cross, ()),
    ("btn_ok", P.GREEN, glyphs.check, ()),
    ("btn_retry", P.ACCENT, glyphs.retry, ()),
    ("btn_ranking", P.GOLD_DARK, glyphs.trophy, ()),
    ("btn_rank", P.GOLD_DARK, glyphs.podium, ()),
    ("btn_ch", P.HEART, glyphs.bolt, ()),
    ("btn_profile", P.TEAL, glyphs.person, ()),
    ("btn_sound", P.TEAL, glyphs.speaker, ()),
    ("btn_video", P.GREEN, glyphs.video, ()),
    ("btn_play", P.GREEN, glyphs.play, ()),
    ("btn_left", P.ACCENT, glyphs.chevron, ("left",)),
    ("btn_right", P.ACCENT, glyphs.chevron, ("right",)),
    ("btn_christmas", P.RED, glyphs.gift, ()),
    ("btn_like", P.BLUE, glyphs.thumb, ()),
]

# Bar buttons for titled buttons: base name, colour, size.
BAR_BUTTONS = [
    ("btn_mode", P.ACCENT, 420, 116),
    ("btn_primary", P.ACCENT, 300, 100),
    ("btn_secondary", P.TEAL, 300, 100),
    ("btn_green", P.GREEN, 300, 100),
    ("btn_small", P.ACCENT, 200, 84),
    ("btn_wide", P.ACCENT, 560, 110),
]


def frames():
    """(atlas folder, frame base name) -> Svg for the interface frames."""
    common, other = "common/common", "common/other"
    out = {}
    for name, colour, glyph, args in ICON_BUTTONS:
        for suffix, look in buttons.LOOKS.items():
            out[(common, name + suffix)] = buttons.round_icon(112, colour, glyph, look, args)
    for name in ("btn_facebook", "btn_twitter"):
        shared = buttons.round_icon(112, P.BLUE, dict(
            (n, g) for n, _, g, _ in ICON_BUTTONS)[name])
        buttons.shared_mark(shared, 112)
        out[(common, name + "_share")] = shared
    for name, colour, w, h in BAR_BUTTONS:
        for suffix, look in buttons.LOOKS.items():
            if name == "btn_mode" and suffix == "_disabled":
                continue
            out[(common, name + suffix)] = buttons.pill(w, h, colour, look)
    out[(common, "btn_mode_disable")] = buttons.pill(420, 116, P.ACCENT, "disabled")

    out[(common, "coin")] = icons.coin(64)
    out[(common, "coin_icon")] = icons.coin_stack(96)
    out[(common, "coin_pile")] = icons.coin_pile(440, 340)
    out[(common, "coin_title_icon")] = icons.coin(80)
    out[(common, "hart_icon")] = icons.heart(56)
    out[(common, "hart_title_icon")] = icons.heart(80)
    out[(common, "failed_0")] = icons.heart(64)
    out[(common, "failed_1")] = icons.heart(64, fill=P.GREY, dark=P.GREY_DARK,
                                            light=P.GREY_LIGHT)
    out[(common, "lock_icon")] = icons.lock_icon(48, 60)
    out[(common, "red_pot")] = icons.badge(32)
    out[(common, "pic_winner")] = icons.crown(120, 90)
    out[(common, "new_record")] = icons.ribbon(300, 90, word, "")
    out[(common, "vs_mark")] = icons.ribbon(160, 90, word, "VS", fill=P.ACCENT)

    out[(common, "panel_dialog")] = panels.panel(600, 460)
    out[(common, "panel_gift")] = panels.panel(600, 640)
    out[(common, "panel_large")] = panels.panel(660, 900)
    out[(common, "panel_score")] = panels.panel(320, 120, radius=30)
    out[(common, "panel_head")] = panels.panel(640, 140, fill=P.ACCENT, border=P.ACCENT_DARK)
    out[(common, "panel_cell")] = panels.cell(640, 120)
    out[(common, "panel_shop")] = panels.panel(640, 560)
    out[(common, "txt_bg")] = panels.well(480, 140)
    out[(common, "input_bg")] = panels.well(440, 84, fill=P.WHITE)
    out[(common, "slider_bg")] = panels.bar(440, 32, P.CREAM_DARK, edge=P.SAND)
    out[(common, "slider_fill")] = panels.bar(440, 32, P.ACCENT)
    out[(common, "slider_thumb")] = icons.coin(48)
    out[(common, "pvp_bar_bg")] = panels.bar(600, 36, P.BLUE, edge=P.BLUE_DARK)
    out[(common, "pvp_bar_red")] = panels.bar(600, 36, P.RED)
    # The result panel's separator, in its border's colour and well inside its face.
    out[(common, "line_black")] = panels.bar(480, 4, P.SAND, edge=P.SAND)
    out[(common, "avatar_ring")] = panels.ring(260)
    out[(common, "flag_bg")] = panels.cell(96, 76, radius=10)
    out[(common, "btn_110_black")] = panels.dot(110, "#000000", opacity=0.08)

    out[(other, "panel_blue")] = panels.cell(640, 120, fill=P.BLUE, edge=P.BLUE_DARK)
    out[(other, "tab_brawn")] = panels.tab(200, 80, P.BROWN, P.darker(P.BROWN))
    out[(other, "tab_white")] = panels.tab(200, 80, P.WHITE, P.CREAM_DARK)
    out[(other, "left_white")] = panels.tab(240, 80, P.WHITE, P.CREAM_DARK, right=False)
    # The idle half of the switch is a solid muted brown (the ink half over cream), so its
    # white title reads on any background and nothing shows through it.
    idle = P.mix(P.INK, P.CREAM, 0.45)
    out[(other, "left_alpha")] = panels.tab(240, 80, idle, P.darker(idle), right=False)
    out[(other, "right_white")] = panels.tab(240, 80, P.WHITE, P.CREAM_DARK, left=False)
    out[(other, "right_alpha")] = panels.tab(240, 80, idle, P.darker(idle), left=False)
    out[(other, "dot_grey")] = panels.dot(20, P.GREY)
    out[(other, "dot_white")] = panels.dot(20, P.WHITE, ring=P.SAND)
    out[(other, "icon_rankup")] = icons.rank_arrow(48, up=True)
    out[(other, "icon_rankdown")] = icons.rank_arrow(48, up=False)
    out[(other, "lock")] = icons.lock(48, 60)
    return out
