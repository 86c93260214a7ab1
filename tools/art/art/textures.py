"""Standalone pictures the game loads by file name (under texture/)."""
from . import buttons, glyphs, icons
from .lettering import word
from . import palette as P
from .svg import Svg

AVATAR_COLOURS = [P.ACCENT, P.TEAL, P.HEART, P.BLUE, P.GREEN, P.GOLD, "#9b6bd6", "#ff9fb2",
                  "#7cc8e8", "#f28c28", "#5fbf9f", "#d96c8e"]
SKIN = ["#f7d0b0", "#e8b48f", "#c98e63", "#9c6644"]
HAIR = ["#5a3a22", "#2f2119", "#d9a441", "#8c3b1f", "#1c1c1c", "#b05a2e"]


def avatar(index):
    """One of the twelve player pictures: a round face on a coloured disc, 250 x 250."""
    s = Svg(250, 250)
    bg = AVATAR_COLOURS[index % 12]
    skin = SKIN[index % 4]
    hair = HAIR[(index * 5) % 6]
    s.circle(125, 125, 123, fill=s.linear([(0, P.lighter(bg, 0.3)), (1, bg)]))
    s.path("M40 250 C40 180 80 165 125 165 C170 165 210 180 210 250 Z",
           fill=P.darker(bg, 0.3))
    s.rect(108, 150, 34, 30, rx=10, fill=P.darker(skin, 0.08))
    s.circle(125, 110, 58, fill=skin)
    style = index % 3
    if style == 0:
        s.path("M67 104 C66 60 96 44 125 44 C156 44 186 60 183 104 C170 84 150 76 125 78 "
               "C100 76 80 84 67 104 Z", fill=hair)
    elif style == 1:
        s.path("M62 120 C54 60 92 40 125 40 C160 40 196 60 188 120 C184 96 176 82 170 76 "
               "C150 90 110 92 84 76 C74 86 66 100 62 120 Z", fill=hair)
        s.path("M62 120 C58 150 64 170 72 182 L84 120 Z M188 120 C192 150 186 170 178 182 "
               "L166 120 Z", fill=hair)
    else:
        s.path("M70 96 C72 56 100 46 125 46 C150 46 178 56 180 96 Q125 70 70 96 Z", fill=hair)
        s.circle(125, 42, 16, fill=hair)
    s.circle(104, 114, 7, fill=P.INK)
    s.circle(146, 114, 7, fill=P.INK)
    s.circle(106, 111, 2.2, fill=P.WHITE)
    s.circle(148, 111, 2.2, fill=P.WHITE)
    s.ellipse(92, 134, 9, 5, fill=P.HEART, opacity=0.3)
    s.ellipse(158, 134, 9, 5, fill=P.HEART, opacity=0.3)
    s.path("M110 138 Q125 152 140 138", fill="none", stroke=P.INK, stroke_width=5,
           stroke_linecap="round")
    return s


def pill_with(w, h, colour, draw_extra=None):
    s = buttons.pill(w, h, colour)
    if draw_extra:
        draw_extra(s)
    return s


def word_plate(w, h, shade):
    """The soft strip a result button's localised word stands on, right of its icon."""
    s = Svg(w, h)
    s.rect(RESULT_WORD_X - RESULT_WORD_W / 2, h * 0.15, RESULT_WORD_W, h * 0.7, rx=h * 0.35,
           fill=shade, opacity=0.35)
    return s


def glow(w, h, colour=P.WHITE):
    s = Svg(w, h)
    s.rect(0, 0, w, h, rx=h / 2, fill=s.radial([(0, colour, 0.75), (0.7, colour, 0.25),
                                                 (1, colour, 0)], r=0.5))
    return s


def hand(size):
    """The pointing hand that shows where to tap."""
    s = Svg(size, size)
    k = size / 120
    s.begin(transform=f"scale({k:.4f})")
    d = ("M48 10 Q60 10 60 22 V58 L66 56 Q78 54 80 64 L86 62 Q98 60 100 72 L102 72 "
         "Q114 72 114 84 V96 Q114 116 94 118 H60 Q46 118 38 104 L18 74 Q12 62 24 60 "
         "Q30 60 36 68 V22 Q36 10 48 10 Z")
    s.path(d, fill="#000", opacity=0.15, transform="translate(3 5)")
    s.path(d, fill=P.WHITE, stroke=P.INK, stroke_width=5, stroke_linejoin="round")
    s.path("M60 58 V80 M80 64 V82 M100 72 V86", fill="none", stroke=P.INK, stroke_width=4,
           stroke_linecap="round")
    s.end()
    return s


def mode_icon(kind):
    """Challenge-mode icons: speed (skilled), obstacles (master), crown heart (perfect)."""
    s = Svg(140, 140)
    colour = {"skilled": P.ACCENT, "master": P.TEAL, "perfect": P.HEART}[kind]
    s.circle(70, 74, 64, fill=P.darker(colour, 0.25))
    s.circle(70, 70, 64, fill=s.linear([(0, P.lighter(colour, 0.3)), (1, colour)]),
             stroke=P.WHITE, stroke_width=6)
    s.begin(transform="translate(70 70) scale(0.9)", color=colour)
    if kind == "skilled":
        glyphs.bolt(s)
    elif kind == "master":
        s.rect(-40, 4, 30, 30, rx=4, fill=P.WHITE)
        s.poly([(8, 34), (24, 6), (40, 34)], fill=P.WHITE)
        s.circle(-4, -24, 16, fill=P.WHITE)
    else:
        glyphs.heart(s)
    s.end()
    return s


def loading(size):
    """A ring of dots fading round: it turns in code."""
    s = Svg(size, size)
    import math
    c = size / 2
    for i in range(12):
        a = math.radians(i * 30)
        s.circle(c + math.sin(a) * c * 0.72, c - math.cos(a) * c * 0.72, size * 0.07,
                 fill=P.ACCENT, opacity=round(0.15 + 0.85 * (12 - i) / 12, 2))
    return s


def snow(size):
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c, c - 1, fill=s.radial([(0, P.WHITE, 1), (0.5, P.WHITE, 0.8),
                                         (1, P.WHITE, 0)]))
    return s


def message_tab(selected, left):
    """Tabs of the message dialog: botton1..4 (selected white, unselected brown)."""
    s = Svg(300, 90)
    fill, edge = (P.WHITE, P.CREAM_DARK) if selected else (P.SAND, P.darker(P.SAND, 0.2))
    r = 26
    if left:
        d = f"M4 86 V{r + 4} Q4 4 {r + 4} 4 H296 V86 Z"
    else:
        d = f"M4 86 V4 H{296 - r} Q296 4 296 {r + 4} V86 Z"
    s.path(d, fill=edge, transform="translate(0 4)")
    s.path(d, fill=fill)
    return s


def card_bg(w, h):
    """The challenge card background (bg_clg.png)."""
    s = Svg(w, h)
    s.rect(4, 12, w - 8, h - 14, rx=34, fill="#000", opacity=0.15)
    s.rect(4, 4, w - 8, h - 12, rx=34, fill=P.SAND)
    s.rect(12, 12, w - 24, h - 28, rx=28, fill=s.linear([(0, P.WHITE), (1, P.CREAM)]))
    s.rect(12, 12, 180, h - 28, rx=28, fill=P.CREAM_DARK, opacity=0.6)
    return s


def close_button(size):
    return buttons.round_icon(size, P.RED, glyphs.cross)


# The result screen's free-coins and more-games buttons, and where their words are centred.
RESULT_BUTTON_W = 340
# The clear room each side of those buttons' pills.
RESULT_BUTTON_MARGIN = 16
RESULT_WORD_X = 232
RESULT_WORD_W = 196


def logo():
    """The launch screen's mark: a glass on an orange disc over the game's name."""
    s = Svg(400, 520)
    s.circle(200, 206, 178, fill="#000", opacity=0.12)
    s.circle(200, 196, 178, fill=s.linear([(0, "#ffb347"), (1, "#ff7a3d")]))
    s.circle(200, 196, 150, fill="none", stroke=P.WHITE, stroke_width=10, opacity=0.6)
    s.path("M150 60 C150 110 186 118 186 170", fill="none", stroke=P.WHITE, stroke_width=16,
           stroke_linecap="round")
    glass = "M120 150 L280 150 L262 320 Q260 336 244 336 L156 336 Q140 336 138 320 Z"
    s.path(glass, fill=P.WHITE, opacity=0.35)
    s.path("M128 210 Q200 190 272 210 L262 320 Q260 336 244 336 L156 336 Q140 336 138 320 Z",
           fill=s.linear([(0, "#7fe3ff"), (1, "#2fa8e0")]))
    s.path(glass, fill="none", stroke=P.WHITE, stroke_width=12, stroke_linejoin="round")
    s.path("M154 176 L164 300", stroke=P.WHITE, stroke_width=10, stroke_linecap="round",
           opacity=0.7)
    s.circle(230, 262, 9, fill=P.WHITE, opacity=0.8)
    s.circle(212, 292, 6, fill=P.WHITE, opacity=0.8)
    name, _ = word("Sorvela", 200, 490, 80)
    s.path(name, fill=P.ACCENT_DARK)
    return s


def textures():
    out = {}
    out["logo_brolvik.svg"] = logo()
    for i in range(1, 13):
        out[f"other/touxiang/{i}.svg"] = avatar(i - 1)
    out["loading.svg"] = loading(96)
    out["snow.svg"] = snow(32)
    out["closs.svg"] = close_button(90)
    # The ranking button's two faces, each with the grey look it shows while disabled.
    for name, colour, glyph in (("vic", P.GOLD_DARK, glyphs.trophy),
                                ("gam", P.GREEN, glyphs.podium)):
        out[f"{name}.svg"] = buttons.round_icon(112, colour, glyph)
        out[f"{name}_disabled.svg"] = buttons.round_icon(112, colour, glyph, "disabled")
    out["coin.svg"] = icons.coin(64)
    out["btn_facebook_share.svg"] = _shared(glyphs.people)
    out["btn_twitter_share.svg"] = _shared(glyphs.bubble)
    out["icon_rankup.svg"] = icons.rank_arrow(48, up=True)
    out["icon_rankdown.svg"] = icons.rank_arrow(48, up=False)
    # The bonus screen starts its two lines at 0.18 of the width, at 0.3 and 0.7 of the height:
    # the coin ends before that, and the face is tall enough for two lines of any script.
    more = buttons.pill(440, 124, P.GOLD_DARK)
    icons.draw_coin(more, 44, 56, 28)
    out["more_coin_btn.svg"] = more
    # The result screen centres the word picture on these buttons and puts the icon at 0.3 of
    # their width: the words sit right of the icon inside the same width. The pictures are
    # wider than the pill by a clear margin each side, so the pill that slides in to the
    # screen's edge (the right one, or the duel's left one) stops short of it.
    # Each pill has the grey look it shows while the panel's buttons are off.
    for look in ("", "_disabled"):
        out[f"common/btn_free_coin_b{look}.svg"] = _with_margin(
            buttons.pill(RESULT_BUTTON_W, 100, P.GREEN, buttons.LOOKS[look]))
        out[f"common/btn_free_coin_b_n{look}.svg"] = _with_margin(
            buttons.pill(240, 90, P.GREEN, buttons.LOOKS[look]))
        out[f"common/btn_more_games{look}.svg"] = _with_margin(
            buttons.pill(RESULT_BUTTON_W, 100, P.BLUE, buttons.LOOKS[look]))
    out["common/btn_free_coin_g.svg"] = _with_margin(glow(RESULT_BUTTON_W, 100))
    out["common/btn_free_coin_g_n.svg"] = _with_margin(glow(240, 90))
    out["common/btn_free_coin_font.svg"] = word_plate(RESULT_BUTTON_W, 60, P.GREEN_DARK)
    out["common/icon_free_coin.svg"] = icons.coin_stack(80)
    out["common/btn_more_games_font.svg"] = word_plate(RESULT_BUTTON_W, 60, P.BLUE_DARK)
    games = Svg(80, 80)
    games.begin(transform="translate(40 40) scale(0.7)", color=P.BLUE)
    glyphs.play(games)
    games.end()
    games.body.insert(0, f'<rect x="4" y="4" width="72" height="72" rx="18" fill="{P.ACCENT}"/>')
    out["common/icon_moregames.svg"] = games
    out["common/icon_hand.svg"] = hand(120)
    for kind in ("skilled", "master", "perfect"):
        out[f"common/icon_{kind}.svg"] = mode_icon(kind)
    out["other/botton1.svg"] = message_tab(False, True)
    out["other/botton2.svg"] = message_tab(True, False)
    out["other/botton3.svg"] = message_tab(True, True)
    out["other/botton4.svg"] = message_tab(False, False)
    out["bg_clg.svg"] = card_bg(600, 280)
    return out


def _with_margin(picture):
    """`picture` centred on a canvas RESULT_BUTTON_MARGIN wider each side."""
    out = Svg(picture.width + 2 * RESULT_BUTTON_MARGIN, picture.height)
    out.defs = picture.defs
    out.begin(transform=f"translate({RESULT_BUTTON_MARGIN} 0)")
    out.body += picture.body
    out.end()
    return out


def _shared(glyph):
    s = buttons.round_icon(112, P.BLUE, glyph)
    buttons.shared_mark(s, 112)
    return s
