# shellcheck shell=bash
# The environment every Wine process of the tests runs in (sourced). One fixed locale: Wine rewrites
# the user's regional settings, the decimal symbol among them, whenever it starts under another one
# than the prefix was last used with. Nothing is written into the desktop's menus; Wine says nothing.
export LC_ALL=C.UTF-8
unset LANG LANGUAGE LC_NUMERIC
export WINEDLLOVERRIDES=winemenubuilder.exe=d
export WINEDEBUG=-all
# Wine draws Arial as Liberation Sans through FreeType: with the classic TrueType interpreter its
# hinted advances are those of Arial on Windows ("Einwurf:" 55 pixels at 16).
export FREETYPE_PROPERTIES=truetype:interpreter-version=35
