# The nine fonts the game loads, under their exact file names, with their free sources and the
# languages whose texts they show. docs/assets.md lists the choices and their licences.
set(noto /usr/share/fonts/truetype/noto)
zubrel_font(DINPro-Bold_0.otf DEBIAN fonts-noto-core ${noto}/NotoSansDisplay-Bold.ttf
            LANGUAGES en)
zubrel_font(GenShinGothicMonospace.ttf
            DEBIAN fonts-noto-cjk /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
            LANGUAGES ja)
zubrel_font(SimHei.ttf DEBIAN fonts-wqy-zenhei /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc
            LANGUAGES zh tzh)
zubrel_font(BFantezy.ttf
            DEBIAN fonts-dejavu-core /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
            LANGUAGES ar)
zubrel_font(NotoSans-Bold.ttf DEBIAN fonts-noto-core ${noto}/NotoSans-Bold.ttf
            LANGUAGES fr ge it po ru sp)
zubrel_font(UnDinaru.ttf
            DEBIAN fonts-unfonts-core /usr/share/fonts/truetype/unfonts-core/UnDinaru.ttf
            LANGUAGES ko)
zubrel_font(Cloud-Bold.otf DEBIAN fonts-tlwg-waree-ttf /usr/share/fonts/truetype/tlwg/Waree-Bold.ttf
            LANGUAGES th)
zubrel_font(Antonio-Bold.ttf
            NPM @expo-google-fonts/antonio 0.4.2
                805e1040bffec4ee5068df425d9d6139bcaeab4b0f75e2d770eb7265a2d67fcd
                700Bold/Antonio_700Bold.ttf
            LANGUAGES pl tr)
zubrel_font(Oswald.ttf
            NPM @expo-google-fonts/oswald 0.4.2
                0cc1d71781b4a5c6c0e6f8b346a71e3f898529e5343ffe34911f98232af2e78c
                400Regular/Oswald_400Regular.ttf
            CHARS "0123456789/+-:")
