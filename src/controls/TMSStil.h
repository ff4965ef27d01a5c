#pragma once
// The component style scheme shared by the program's styled controls: a
// window hands its style to each control through ITMSStyle.

enum TTMSStyle {
    tsOffice2003Blue,
    tsOffice2003Silver,
    tsOffice2003Olive,
    tsOffice2003Classic,
    tsOffice2007Luna,
    tsOffice2007Obsidian,
    tsWindowsXP,
    tsWhidbey,
    tsCustom,
    tsOffice2007Silver,
    tsWindowsVista,
    tsWindows7,
    tsTerminal,
    tsOffice2010Blue,
    tsOffice2010Silver,
    tsOffice2010Black,
    tsWindows8,
    tsOffice2013White,
    tsOffice2013LightGray,
    tsOffice2013Gray,
};

class ITMSStyle
{
public:
    virtual ~ITMSStyle() = default;
    virtual void SetComponentStyle(TTMSStyle AStyle) = 0;
};
