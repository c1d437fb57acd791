// The component layer on a platform without windows: loading and checking a layout, scaling,
// self-sizing, the focus rules and what a screen reader is told, each decided by the core alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Application.h"
#include "FakePlatform.h"
#include "Form.h"
#include "StandardControls.h"

namespace {

class TF_Core : public TForm {
public:
    using TForm::TForm;
    static const TFormClass Class;

    TLabel* L_Caption = nullptr;
    TLabel* L_Value = nullptr;
    TLabel* L_Right = nullptr;
    TEdit* E_Box = nullptr;
    TButton* B_One = nullptr;
    TButton* B_Two = nullptr;
    TButton* B_Three = nullptr;

    // Writes a value twice, one back to what it was, and swaps two buttons' enabled states.
    void B_OneClick(TObject*)
    {
        L_Value->SetCaption("Cola");
        L_Value->SetCaption("Fanta");
        E_Box->SetText("1,00 €");
        E_Box->SetText("0,00 €");
        B_Two->SetEnabled(false);
        B_Three->SetEnabled(true);
    }
    // Empties the value and changes three enabled states, against their tab order.
    void B_ThreeClick(TObject*)
    {
        L_Value->SetCaption("-----------");
        B_Three->SetEnabled(false);
        B_One->SetEnabled(false);
        B_Two->SetEnabled(true);
    }
};

const TFormClass TF_Core::Class = {
    "TF_Core",
    {PublishedField("L_Caption", &TF_Core::L_Caption), PublishedField("L_Value", &TF_Core::L_Value),
     PublishedField("L_Right", &TF_Core::L_Right), PublishedField("E_Box", &TF_Core::E_Box),
     PublishedField("B_One", &TF_Core::B_One), PublishedField("B_Two", &TF_Core::B_Two),
     PublishedField("B_Three", &TF_Core::B_Three)},
    {PublishedMethod("B_OneClick", &TF_Core::B_OneClick), PublishedMethod("B_ThreeClick", &TF_Core::B_ThreeClick)},
};

const std::string Layout = R"({"object": "F_Core", "class": "TF_Core",
  "properties": [["Left", 0], ["Top", 0], ["Width", 300], ["Height", 200], ["Font.Height", -16],
                 ["PixelsPerInch", 96], ["TextHeight", 18],
                 ["AccessibleDisabledHeading", "Nicht mehr wählbar"], ["AccessibleEnabledHeading", "Wählbar"]],
  "controls": [
    {"object": "L_Caption", "class": "TLabel", "properties": [["Left", 10], ["Top", 10], ["Caption", "Sorte:"]]},
    {"object": "L_Value", "class": "TLabel", "properties": [["Left", 100], ["Top", 10], ["Caption", "-----------"],
                                                           ["AccessibleName", "Sorte:"],
                                                           ["AccessibleSpokenAs", ["-----------", "leer"]]]},
    {"object": "L_Right", "class": "TLabel", "properties": [["Left", 150], ["Top", 40], ["Width", 50], ["Caption", "abcd"],
                                                           ["Alignment", "taRightJustify"]]},
    {"object": "E_Box", "class": "TEdit", "properties": [["Left", 10], ["Top", 70], ["Width", 49], ["Height", 33],
                                                        ["Text", "0,00 €"], ["TabOrder", 0]]},
    {"object": "B_One", "class": "TButton", "properties": [["Left", 10], ["Top", 110], ["Width", 80], ["Height", 25],
                                                          ["Caption", "Eins"], ["TabOrder", 1], ["OnClick", "B_OneClick"]]},
    {"object": "B_Two", "class": "TButton", "properties": [["Left", 100], ["Top", 110], ["Width", 80], ["Height", 25],
                                                          ["Caption", "Zwei"], ["TabOrder", 2]]},
    {"object": "B_Three", "class": "TButton", "properties": [["Left", 190], ["Top", 110], ["Width", 80], ["Height", 25],
                                                            ["Caption", "Drei"], ["TabOrder", 3], ["Enabled", false],
                                                            ["OnClick", "B_ThreeClick"]]}
  ]})";

// The layout with `from` replaced by `to`, once.
std::string Changed(const std::string& from, const std::string& to)
{
    std::string text = Layout;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

class Core : public ::testing::Test {
protected:
    void SetUp() override { Platform::SetCurrent(&platform); }
    void TearDown() override
    {
        form.reset();
        Platform::SetCurrent(nullptr);
    }

    TF_Core& Load(const std::string& layout = Layout)
    {
        platform.layouts["TF_Core"] = layout;
        form.reset(TForm::Create<TF_Core>(nullptr));
        return *form;
    }
    FakeForm& Window() { return *static_cast<FakeForm*>(form->ClientNative()); }
    static FakeControl& Fake(const TControl* control) { return FakeOf(control->Native()); }
    TControl* Focused() { return form->ActiveControl(); }
    void Tab(bool forward = true) { Window().Press({Platform::Key::Tab, !forward}); }

    FakeApplication platform;
    std::unique_ptr<TF_Core> form;
};

TEST_F(Core, LoadsTheLayoutAndLinksEachValueWithItsCaption)
{
    TF_Core& f = Load();
    EXPECT_EQ(f.Name(), "F_Core");
    // "Sorte:" is spoken with the value beside it, so the caption label leaves the reader's tree.
    EXPECT_TRUE(Fake(f.L_Caption).hidden);
    EXPECT_FALSE(Fake(f.L_Value).hidden);
    // The dashes of an empty value are spoken as a word.
    EXPECT_EQ(Fake(f.L_Value).accessibleName, "Sorte: leer");
    // The edit box is one line of its font high plus its edge, whatever the layout stored.
    EXPECT_EQ(f.E_Box->Height(), 18 + 8);
    // Self-sized: 11 bytes of a 12-point font at half a point each.
    EXPECT_EQ(f.L_Value->Width(), 11 * 8);
}

TEST_F(Core, TheCaptionHeadsTheWindowALabelNamesTheBoxAndTheLayoutGivesTheReadingOrder)
{
    TF_Core& f = Load(Changed(R"(["TextHeight", 18],)",
                              R"(["TextHeight", 18], ["Caption", "abcd"],
                                 ["AccessibleReadingOrder", ["B_Two", "L_Caption", "E_Box"]],)"));
    // Without either in the layout, nothing heads the window and the box has no label.
    EXPECT_EQ(Fake(f.L_Right).headingLevel, 1);
    for (const TControl* other : std::initializer_list<const TControl*>{f.L_Caption, f.L_Value, f.E_Box, f.B_One})
        EXPECT_EQ(Fake(other).headingLevel, 0) << other->Name();
    EXPECT_EQ(Fake(f.E_Box).label, nullptr);
    // The named ones first, the others in the layout's order.
    std::vector<std::string> order;
    for (const Platform::NativeControl* native : Window().readingOrder)
        for (int i = 0; i < f.ControlCount(); ++i)
            if (f.Controls(i)->Native() == native)
                order.push_back(f.Controls(i)->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"B_Two", "L_Caption", "E_Box", "L_Value", "L_Right", "B_One", "B_Three"}));

    // A box that a screen reader calls by a label's caption is labelled by that label.
    TF_Core& g = Load(Changed(R"(["Text", "0,00 €"],)", R"(["Text", "0,00 €"], ["AccessibleName", "abcd"],)"));
    EXPECT_EQ(Fake(g.E_Box).label, g.L_Right->Native());
    EXPECT_FALSE(Fake(g.L_Right).hidden);
    EXPECT_TRUE(Window().readingOrder.empty());
}

struct BrokenLayout {
    const char* name;
    std::string from;
    std::string to;
    std::string message;
};

// A row is named by its name: its texts may be a megabyte long.
void PrintTo(const BrokenLayout& c, std::ostream* out)
{
    *out << c.name;
}

// A message shows at most 64 characters of any text of the layout, so even one that shows several
// stays within a few lines of a box.
constexpr std::size_t MessageBound = 400;

std::string Repeated(const std::string& text, std::size_t times)
{
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

const std::string Megabyte(1 << 20, 'A');

class BrokenLayouts : public Core, public ::testing::WithParamInterface<BrokenLayout> {};

TEST_P(BrokenLayouts, FailWithAMessageNamingTheFault)
{
    const BrokenLayout& c = GetParam();
    TComponent owner(nullptr);
    platform.layouts["TF_Core"] = Changed(c.from, c.to);
    try {
        delete TForm::Create<TF_Core>(&owner);
        FAIL() << "the form was created";
    } catch (const EComponentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(c.message), std::string::npos) << message.substr(0, 2 * MessageBound);
        EXPECT_EQ(message.rfind("Layout of TF_Core: ", 0), 0u) << message.substr(0, 2 * MessageBound);
        EXPECT_LE(message.size(), MessageBound);
    }
    EXPECT_EQ(owner.ComponentCount(), 0);  // nothing is left behind
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLayouts,
    ::testing::Values(
        BrokenLayout{"DuplicateName", R"("object": "B_Two")", R"("object": "B_One")",
                     "Layout of TF_Core: a component named B_One already exists"},
        BrokenLayout{"ReadingOrderOfAnUnknownControl", R"(["TextHeight", 18],)",
                     R"(["TextHeight", 18], ["AccessibleReadingOrder", ["B_One", "B_Four"]],)",
                     "Layout of TF_Core: the reading order names no control B_Four"},
        BrokenLayout{"ReadingOrderTwice", R"(["TextHeight", 18],)",
                     R"(["TextHeight", 18], ["AccessibleReadingOrder", ["B_One", "E_Box", "B_One"]],)",
                     "Layout of TF_Core: the reading order names B_One twice"},
        BrokenLayout{"DuplicateKeyAtTheTop", R"("class": "TF_Core")", R"("class": "TF_Other", "class": "TF_Core")",
                     R"(Layout of TF_Core: duplicate key "class" at the top level)"},
        BrokenLayout{"DuplicateKeyInAControl", R"("object": "B_Two", "class": "TButton")",
                     R"("object": "B_Two", "class": "TLabel", "class": "TButton")",
                     R"(Layout of TF_Core: duplicate key "class" in controls[5])"},
        // Texts of the layout in messages: cut after 64 characters, never inside one, and escaped.
        BrokenLayout{"LongPropertyName", R"(["Caption", "Drei"])", R"([")" + Megabyte + R"(", "Drei"])",
                     "unknown property " + Repeated("A", 64) + "… of B_Three (TButton)"},
        BrokenLayout{"LongNameOfUmlauts", R"(["Caption", "Drei"])", R"([")" + Repeated("ä", 100) + R"(", "Drei"])",
                     "unknown property " + Repeated("ä", 64) + "… of B_Three (TButton)"},
        BrokenLayout{"ControlCharacterInAName", R"(["Caption", "Drei"])", R"(["Cap\u001btion", "Drei"])",
                     R"(unknown property Cap\x1Btion of B_Three (TButton))"},
        BrokenLayout{"BackslashInAName", R"(["Caption", "Drei"])", R"(["Cap\\xFFtion", "Drei"])",
                     R"(unknown property Cap\\xFFtion of B_Three (TButton))"},
        BrokenLayout{"InvalidUtf8Byte", R"(["Caption", "Eins"])", "[\"Caption\", \"Ei\xFF" "ns\"]",
                     R"(ill-formed UTF-8 byte; last read: '"Ei\xFF')"},
        BrokenLayout{"LongStringInASyntaxError", R"("controls": [)", R"("controls": [")" + Megabyte,
                     R"(; last read: '")" + Repeated("A", 63) + "…'"},
        BrokenLayout{"LongNumberBeyondADouble", R"(["Top", 110], ["Width", 80])",
                     R"(["Top", 1)" + std::string(1 << 20, '0') + R"(e400], ["Width", 80])",
                     "not readable as JSON: [json.exception.out_of_range.406] number overflow parsing '1"
                         + Repeated("0", 63) + "…'"},
        BrokenLayout{"Fraction", R"(["Left", 10], ["Top", 110])", R"(["Left", 10.5], ["Top", 110])",
                     "Layout of TF_Core: property Left of B_One (TButton) needs a whole number"},
        BrokenLayout{"LargeFloat", R"(["Top", 110], ["Width", 80])", R"(["Top", 1e12], ["Width", 80])",
                     "property Top of B_One (TButton) is out of range"},
        BrokenLayout{"LargeInteger", R"(["Caption", "Eins"])", R"(["Caption", "Eins"], ["Width", 4294967296])",
                     "property Width of B_One (TButton) is out of range"},
        BrokenLayout{"BelowIntegers", R"(["Caption", "Zwei"])", R"(["Caption", "Zwei"], ["Height", -2147483649])",
                     "property Height of B_Two (TButton) is out of range"},
        BrokenLayout{"NotANumber", R"(["TabOrder", 0])", R"(["TabOrder", "0"])",
                     "property TabOrder of E_Box (TEdit) needs a whole number"},
        BrokenLayout{"UnknownFontStyle", R"(["Font.Height", -16])", R"(["Font.Height", -16], ["Font.Style", ["fsItalic"]])",
                     "property Font.Style of F_Core has no style fsItalic"},
        BrokenLayout{"UnknownProperty", R"(["Caption", "Drei"])", R"(["Kaption", "Drei"])",
                     "unknown property Kaption of B_Three (TButton)"},
        BrokenLayout{"UnknownMember", R"("object": "L_Right")", R"("object": "L_Other")",
                     "publishes no member named L_Other"},
        BrokenLayout{"NotJson", R"("controls": [)", R"("controls": [[)", "not valid JSON at offset"},
        BrokenLayout{"NoControls", R"("controls": [)", R"("controls": [], "other": [)",
                     "Layout of TF_Core: the layout of F_Core fills no member named L_Caption"},
        BrokenLayout{"UnknownHandler", R"(["OnClick", "B_OneClick"])", R"(["OnClick", "B_NowhereClick"])",
                     "Layout of TF_Core: TF_Core publishes no handler named B_NowhereClick"},
        BrokenLayout{"UnknownControlClass", R"("object": "B_Two", "class": "TButton")",
                     R"("object": "B_Two", "class": "TCheckBox")", "Layout of TF_Core: unknown control class TCheckBox"},
        BrokenLayout{"MemberOfAnotherClass", R"("object": "B_Two", "class": "TButton")",
                     R"("object": "B_Two", "class": "TLabel")", "Layout of TF_Core: member B_Two holds a TButton, not a TLabel"},
        BrokenLayout{"NumberBeyondADouble", R"(["Top", 110], ["Width", 80])", R"(["Top", 1e400], ["Width", 80])",
                     "Layout of TF_Core: not readable as JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        BrokenLayout{"LeftBeyondAPosition", R"(["Left", 190])", R"(["Left", 2147483600])",
                     "Layout of TF_Core: property Left of B_Three (TButton) is out of range (-32768 to 32767)"},
        BrokenLayout{"TopBeforeAPosition", R"(["Left", 190], ["Top", 110])", R"(["Left", 190], ["Top", -32769])",
                     "property Top of B_Three (TButton) is out of range (-32768 to 32767)"},
        BrokenLayout{"NegativeWidth", R"(["Width", 49])", R"(["Width", -1])",
                     "property Width of E_Box (TEdit) is out of range (0 to 32767)"},
        BrokenLayout{"HeightBeyondASize", R"(["Width", 300], ["Height", 200])", R"(["Width", 300], ["Height", 32768])",
                     "property Height of F_Core is out of range (0 to 32767)"},
        BrokenLayout{"FontBeyondItsHeight", R"(["Font.Height", -16])", R"(["Font.Height", -2147483648])",
                     "property Font.Height of F_Core is out of range (-32767 to 32767)"},
        BrokenLayout{"TabOrderBeyondItsRange", R"(["TabOrder", 1])", R"(["TabOrder", 32768])",
                     "property TabOrder of B_One (TButton) is out of range (-1 to 32767)"},
        BrokenLayout{"NegativeTextHeight", R"(["TextHeight", 18])", R"(["TextHeight", -18])",
                     "property TextHeight of F_Core is out of range (0 to 32767)"},
        BrokenLayout{"NegativePixelsPerInch", R"(["PixelsPerInch", 96])", R"(["PixelsPerInch", -96])",
                     "property PixelsPerInch of F_Core is out of range (0 to 32767)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Core, AFormNamedAsAnotherComponentOfItsOwnerFailsAsItsLayout)
{
    TComponent owner(nullptr);
    TComponent other(&owner);
    other.SetName("F_Core");
    platform.layouts["TF_Core"] = Layout;
    try {
        delete TForm::Create<TF_Core>(&owner);
        FAIL() << "the form was created";
    } catch (const EComponentError& e) {
        EXPECT_STREQ(e.what(), "Layout of TF_Core: a component named F_Core already exists");
    }
    EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST_F(Core, AFormWithoutAStoredLayoutFailsWithAMessage)
{
    try {
        TForm::Create<TF_Core>(nullptr);
        FAIL() << "the form was created";
    } catch (const EComponentError& e) {
        EXPECT_STREQ(e.what(), "Layout of TF_Core: no layout is stored for the class");
    }
}

TEST_F(Core, TabPassesOverInvisibleAndDisabledControls)
{
    TF_Core& f = Load();
    f.B_Two->SetVisible(false);  // B_Three is disabled by the layout
    f.E_Box->SetFocus(TFocusReason::Mouse);
    Tab();
    EXPECT_EQ(Focused(), f.B_One);
    Tab();
    EXPECT_EQ(Focused(), f.E_Box);  // wrapped round
    Tab(false);
    EXPECT_EQ(Focused(), f.B_One);
    // From the window itself, Shift+Tab goes to the last enabled control.
    f.B_Two->SetVisible(true);
    f.B_One->SetEnabled(false);
    EXPECT_EQ(Focused(), nullptr);
    Tab(false);
    EXPECT_EQ(Focused(), f.B_Two);
}

// Tab onto a control out of view scrolls the least that shows it whole; one larger than the view
// shows its leading edge. The view shows the content from (50, 40), 100 x 80 pixels.
TEST_F(Core, TabScrollsTheControlItMovesToIntoView)
{
    struct Case {
        const char* name;
        Platform::Bounds control;
        int left, top;  // where the view then starts
    };
    for (const Case c : {
             Case{"in view", {60, 50, 30, 20}, 50, 40},
             Case{"filling the view exactly", {50, 40, 100, 80}, 50, 40},
             Case{"above", {60, 10, 30, 20}, 50, 10},
             Case{"cut by the top edge", {60, 30, 30, 20}, 50, 30},
             Case{"below", {60, 110, 30, 20}, 50, 50},
             Case{"left", {20, 50, 30, 20}, 20, 40},
             Case{"right", {140, 50, 30, 20}, 70, 40},
             Case{"below and right", {140, 110, 30, 20}, 70, 50},
             Case{"higher than the view, its top in view", {60, 50, 30, 100}, 50, 50},
             Case{"higher than the view, covering it", {60, 20, 30, 200}, 50, 20},
             Case{"wider than the view, its left edge in view", {60, 50, 150, 20}, 60, 40},
         }) {
        TF_Core& f = Load();
        f.B_One->SetBounds(c.control.Left, c.control.Top, c.control.Width, c.control.Height);
        Window().contentWidth = Window().contentHeight = 1000;
        Window().view = {50, 40, 100, 80};
        f.E_Box->SetFocus(TFocusReason::Mouse);
        Tab();
        ASSERT_EQ(Focused(), f.B_One) << c.name;
        EXPECT_EQ(Window().view, (Platform::Bounds{c.left, c.top, 100, 80})) << c.name;
    }
    // A window with no room to show anything (minimised) keeps its place.
    TF_Core& f = Load();
    Window().view = {50, 40, 0, 0};
    f.E_Box->SetFocus(TFocusReason::Mouse);
    Tab();
    EXPECT_EQ(Window().view, (Platform::Bounds{50, 40, 0, 0}));
}

// How far the wheel scrolls: its notches times the system's lines (8 pixels each) or pages a notch,
// the parts of a notch added up; a turn the other way starts afresh. The view shows the content
// from (50, 40), 100 x 80 pixels, of 1000 x 1000.
TEST_F(Core, TheWheelScrollsTheSystemsLinesANotch)
{
    struct Case {
        const char* name;
        bool sideways;
        std::vector<int> deltas;  // 120 a notch
        int lines;
        int left, top;  // where the view then starts
    };
    const int page = Platform::WheelScrollsPage;
    for (const Case& c : {
             Case{"a notch down, 3 lines", false, {120}, 3, 50, 64},
             Case{"a notch up, 3 lines", false, {-120}, 3, 50, 16},
             Case{"two notches, 2 lines", false, {240}, 2, 50, 72},
             Case{"thirds of a notch at 2 lines add up", false, {40, 40, 40}, 2, 50, 56},
             Case{"a turn back starts afresh", false, {60, -120}, 1, 50, 32},
             Case{"0 lines", false, {120, 120}, 0, 50, 40},
             Case{"a page a notch", false, {120}, page, 50, 120},
             Case{"right, 3 characters", true, {120}, 3, 74, 40},
             Case{"a page to the left, past the start", true, {-120}, page, 0, 40},
             Case{"past the start", false, {-1200}, 3, 50, 0},
             Case{"past the end", false, {12000}, 10, 50, 920},
             Case{"as far as the numbers go", false, {INT_MAX}, INT_MAX, 50, 920},
         }) {
        Load();
        Window().contentWidth = Window().contentHeight = 1000;
        Window().view = {50, 40, 100, 80};
        for (const int delta : c.deltas)
            Window().Events().WheelTurned(c.sideways, delta, 120, c.lines);
        EXPECT_EQ(Window().view, (Platform::Bounds{c.left, c.top, 100, 80})) << c.name;
    }
}

TEST_F(Core, KeysOnAFocusedButton)
{
    TF_Core& f = Load();
    f.B_One->SetFocus(TFocusReason::Mouse);
    EXPECT_TRUE(Window().Press({Platform::Key::Right}));
    EXPECT_EQ(Focused(), f.B_Two);
    EXPECT_TRUE(Window().Press({Platform::Key::Up}));
    EXPECT_EQ(Focused(), f.B_One);
    // Enter presses the focused button as a click does: the handler runs, and the reader hears
    // what changed.
    EXPECT_TRUE(Window().Press({Platform::Key::Enter}));
    EXPECT_EQ(f.L_Value->Caption(), "Fanta");
    EXPECT_EQ(Window().announced, std::vector<std::string>{"Sorte: Fanta. Nicht mehr wählbar: Zwei. Wählbar: Drei"});
    // Enter reaching a disabled button (a platform that still gives it the key) clicks nothing.
    f.B_Three->SetEnabled(false);
    EXPECT_TRUE(Fake(f.B_Three).Events().KeyPressed({Platform::Key::Enter}));
    EXPECT_EQ(f.L_Value->Caption(), "Fanta");
    // Space is the platform's own press, and the system's key gives every key to the system.
    EXPECT_FALSE(Window().Press({Platform::Key::Space}));
    EXPECT_FALSE(Window().Press({.Code = Platform::Key::Right, .Meta = true}));
    EXPECT_EQ(Focused(), f.B_One);
    // In the window itself only Tab does something; every other key is left to the platform.
    f.B_One->SetEnabled(false);
    ASSERT_EQ(Focused(), nullptr);
    for (const Platform::Key key : {Platform::Key::Enter, Platform::Key::Right, Platform::Key::Space})
        EXPECT_FALSE(Window().Press({key})) << static_cast<int>(key);
    EXPECT_EQ(Focused(), nullptr);
}

TEST_F(Core, TheCreditBoxSelectsItsTextWhenTheFocusComesByKeyboardOrActivation)
{
    struct Case {
        TFocusReason reason;
        bool selected;
    };
    for (const Case c : {Case{TFocusReason::Tab, true}, Case{TFocusReason::Backtab, true},
                         Case{TFocusReason::Activation, true}, Case{TFocusReason::Mouse, false}}) {
        TF_Core& f = Load();
        f.E_Box->SetFocus(c.reason);
        EXPECT_EQ(Fake(f.E_Box).selectedAll, c.selected) << static_cast<int>(c.reason);
    }
    // Focus that a press of the pointer brings selects nothing, nor does focus of unknown cause.
    for (const bool byPointer : {true, false}) {
        TF_Core& f = Load();
        Fake(f.E_Box).Events().FocusEntered(byPointer);
        EXPECT_FALSE(Fake(f.E_Box).selectedAll) << byPointer;
    }
}

// A press of the mouse brings the focus to a control that takes it, as focus by the pointer (the
// credit box selects nothing); on a label, a disabled or a hidden control (a platform that still
// reports the press) it stays where it was, and the control is not even asked. B_Two holds the
// focus before each press; pressed again, it is not asked for it anew.
TEST_F(Core, APressFocusesAnEnabledVisibleControlThatTakesTheFocus)
{
    struct Case {
        const char* pressed;
        bool hidden;
        bool moves;
    };
    for (const Case c : {
             Case{"B_One", false, true},
             Case{"E_Box", false, true},
             Case{"L_Value", false, false},
             Case{"B_Three", false, false},  // disabled by the layout
             Case{"B_One", true, false},
             Case{"B_Two", false, true},  // already focused
         }) {
        TF_Core& f = Load();
        f.B_Two->SetFocus(TFocusReason::Tab);
        auto* pressed = dynamic_cast<TControl*>(f.FindComponent(c.pressed));
        ASSERT_NE(pressed, nullptr) << c.pressed;
        pressed->SetVisible(!c.hidden);
        const int asked = Fake(pressed).focusAsked;
        Fake(pressed).Events().Pressed();
        EXPECT_EQ(Focused(), c.moves ? pressed : f.B_Two) << c.pressed << (c.hidden ? " hidden" : "");
        EXPECT_EQ(Fake(pressed).focusAsked - asked, c.moves && pressed != f.B_Two ? 1 : 0) << c.pressed;
        EXPECT_FALSE(Fake(f.E_Box).selectedAll) << c.pressed;
    }
}

// The window's activation: the control that had the focus when the window was left gets it back
// and keeps its selection; without one, or where it can no longer take it, the first in tab order
// takes it as focus that comes with the activation.
TEST_F(Core, ActivationRestoresTheFocusOrGivesItToTheFirstControl)
{
    TF_Core& f = Load();
    Window().Events().Activated();
    EXPECT_EQ(Focused(), f.E_Box);
    EXPECT_TRUE(Fake(f.E_Box).selectedAll);
    Fake(f.E_Box).selectedAll = false;
    // Left and come back to: the box keeps its selection as the user left it.
    Window().Events().Deactivated();
    Window().Events().Activated();
    EXPECT_EQ(Focused(), f.E_Box);
    EXPECT_FALSE(Fake(f.E_Box).selectedAll);
    // A button gets its focus back, although the platform had given it elsewhere meanwhile.
    Window().Press({Platform::Key::Tab});
    ASSERT_EQ(Focused(), f.B_One);
    Window().Events().Deactivated();
    Window().focus = nullptr;
    Window().Events().Activated();
    EXPECT_EQ(Focused(), f.B_One);
    // One that was disabled while the window was inactive: the first in tab order, selecting.
    Window().Events().Deactivated();
    Window().focus = nullptr;
    f.B_One->SetEnabled(false);
    Window().Events().Activated();
    EXPECT_EQ(Focused(), f.E_Box);
    EXPECT_TRUE(Fake(f.E_Box).selectedAll);
}

TEST_F(Core, DisablingTheFocusedButtonGivesTheFocusToTheWindow)
{
    TF_Core& f = Load();
    f.B_Two->SetFocus(TFocusReason::Mouse);
    f.B_Two->SetEnabled(false);
    EXPECT_EQ(Focused(), nullptr);
    // Activation then finds the first control in tab order.
    Window().Events().Activated();
    EXPECT_EQ(Focused(), f.E_Box);
}

TEST_F(Core, ARightAlignedSelfSizingLabelKeepsItsRightEdge)
{
    TF_Core& f = Load();
    EXPECT_EQ(f.L_Right->Left() + f.L_Right->Width(), 200);
    EXPECT_EQ(f.L_Right->Width(), 4 * 8);
    f.L_Right->SetCaption("abcdefgh");
    EXPECT_EQ(f.L_Right->Width(), 8 * 8);
    EXPECT_EQ(f.L_Right->Left() + f.L_Right->Width(), 200);
    // A left-aligned one keeps its left edge.
    f.L_Value->SetCaption("Cola");
    EXPECT_EQ(f.L_Value->Left(), 100);
}

TEST_F(Core, AWriteThatChangesNothingReachesNoNativeControl)
{
    TF_Core& f = Load();
    const auto label = Fake(f.L_Value).calls, edit = Fake(f.E_Box).calls, button = Fake(f.B_One).calls;
    f.L_Value->SetCaption("-----------");
    f.E_Box->SetText("0,00 €");
    f.B_One->SetEnabled(true);
    f.B_One->SetCaption("Eins");
    EXPECT_EQ(Fake(f.L_Value).calls, label);
    EXPECT_EQ(Fake(f.E_Box).calls, edit);
    EXPECT_EQ(Fake(f.B_One).calls, button);
    // A write that changes something does reach it.
    f.L_Value->SetCaption("Cola");
    EXPECT_EQ(Fake(f.L_Value).calls.size(), label.size() + 2);  // the text, then the new size
}

TEST_F(Core, TheScreenReaderHearsEachChangeOnceWithItsValueBeforeTheClick)
{
    TF_Core& f = Load();
    Fake(f.B_One).Events().Clicked();
    ASSERT_EQ(Window().announced.size(), 1u);
    // The box was written and written back: it did not change, so it is not said.
    EXPECT_EQ(Window().announced[0], "Sorte: Fanta. Nicht mehr wählbar: Zwei. Wählbar: Drei");
    EXPECT_EQ(Fake(f.L_Value).accessibleName, "Sorte: Fanta");
    // A click that changes nothing says nothing.
    Fake(f.B_One).Events().Clicked();
    EXPECT_EQ(Window().announced.size(), 1u);
    // The lists follow the tab order, whatever the order of the writes; dashes are "leer".
    Fake(f.B_Three).Events().Clicked();
    ASSERT_EQ(Window().announced.size(), 2u);
    EXPECT_EQ(Window().announced[1], "Sorte: leer. Nicht mehr wählbar: Eins, Drei. Wählbar: Zwei");
    EXPECT_EQ(Fake(f.L_Value).accessibleName, "Sorte: leer");
    // Without a screen reader nothing is collected or said.
    platform.accessibilityActive = false;
    f.L_Value->SetCaption("x");
    f.B_Two->SetEnabled(true);
    f.B_Three->SetEnabled(false);
    Fake(f.B_One).Events().Clicked();
    EXPECT_EQ(Window().announced.size(), 2u);
}

TEST_F(Core, TheHeadingsOfTheListsAreTheLayouts)
{
    // The component layer has no words of its own for them: without one the names stand alone.
    TF_Core& f = Load(Changed(R"(["AccessibleDisabledHeading", "Nicht mehr wählbar"], ["AccessibleEnabledHeading", "Wählbar"])",
                              R"(["AccessibleEnabledHeading", "Now available"])"));
    Fake(f.B_One).Events().Clicked();
    ASSERT_EQ(Window().announced.size(), 1u);
    EXPECT_EQ(Window().announced[0], "Sorte: Fanta. Zwei. Now available: Drei");
}

TEST_F(Core, ScalesToTheScreenByTheHeightOfZeroInTheWindowFont)
{
    platform.pixelsPerInch = 120;  // "0" measures 23 instead of 18
    TF_Core& f = Load();
    EXPECT_EQ(f.Font().Size, 12);  // the window font keeps its points
    EXPECT_EQ(f.B_One->Left(), 13);     // 10 * 23 / 18, rounded
    EXPECT_EQ(f.B_One->Width(), 102);   // (10 + 80) * 23 / 18 - 13
    EXPECT_EQ(f.E_Box->Height(), 23 + 8);
    EXPECT_EQ(f.E_Box->Width(), MulDiv(59, 23, 18) - 13);
}

TEST_F(Core, TheEditBoxGrowsToTheRightToShowItsTextWholeAndNeverShrinks)
{
    platform.widthsToShow = {{"0,00 €", 53}, {"1,00 €", 40}, {"10,00 €", 60}};
    TF_Core& f = Load();
    EXPECT_EQ(Fake(f.E_Box).calls.back(), "SetBounds 10 70 53 26");  // from 49, at start
    f.E_Box->SetText("1,00 €");
    EXPECT_EQ(f.E_Box->Width(), 53);
    f.E_Box->SetText("10,00 €");
    EXPECT_EQ(f.E_Box->Width(), 60);
    EXPECT_EQ(f.E_Box->Left(), 10);
    EXPECT_EQ(Window().contentWidth, 270);  // still B_Three's right edge
}

TEST_F(Core, TheEditBoxMayGrowIntoTheFreeRoomOnItsRightOnly)
{
    struct Case {
        const char* name;
        std::string layout;
        int room;
    };
    const Case cases[] = {
        // L_Right lies to its right but above it: the room reaches the window's edge.
        {"nothing beside", Layout, 300 - 10},
        {"a button beside", Changed(R"(["Left", 100], ["Top", 110])", R"(["Left", 100], ["Top", 90])"), 100 - 10},
        {"the nearer of two", Changed(R"(["Left", 190], ["Top", 110])", R"(["Left", 70], ["Top", 60])"), 70 - 10},
        {"no room beyond its own width", Changed(R"(["Left", 100], ["Top", 110])", R"(["Left", 59], ["Top", 90])"), 49},
    };
    for (const Case& c : cases) {
        TF_Core& f = Load(c.layout);
        EXPECT_EQ(Fake(f.E_Box).roomToGrow, c.room) << c.name;
    }
}

TEST_F(Core, TheContentIsAsLargeAsTheControlsNeed)
{
    TF_Core& f = Load();
    EXPECT_EQ(Window().contentWidth, 270);   // the right edge of B_Three
    EXPECT_EQ(Window().contentHeight, 135);  // the bottom of the buttons
    f.B_Three->SetVisible(false);
    EXPECT_EQ(Window().contentWidth, 200);   // now L_Right's
}

TEST(MulDiv, RoundsHalfAwayFromZeroAndHoldsWhatIsBeyondAnInt)
{
    struct Case {
        int a, b, c, expected;
    };
    for (const Case& c : {Case{5, 1, 2, 3}, Case{-5, 1, 2, -3}, Case{5, -1, 2, -3}, Case{5, 1, -2, -3},
                          Case{7, 1, 2, 4}, Case{4, 1, 3, 1}, Case{59, 23, 18, 75}, Case{0, 7, 3, 0},
                          Case{INT_MAX, 2, 1, INT_MAX}, Case{INT_MIN, 2, 1, INT_MIN}, Case{INT_MIN, INT_MIN, 1, INT_MAX},
                          Case{INT_MIN, INT_MAX, 1, INT_MIN}, Case{INT_MIN, INT_MIN, INT_MIN, INT_MIN},
                          Case{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, Case{INT_MIN, -1, 1, INT_MAX}})
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

// Bounds that scaling or measuring carry past what can be placed stay at its edge, so that no edge
// plus size overflows.
struct FarBounds {
    const char* name;
    int textHeight;  // the layout's height of "0", which measures 18: 1 scales every edge by 18
    const char* from;
    const char* to;
    const char* control;
    Platform::Bounds bounds;  // where it ends
};

class FarBoundsTable : public Core, public ::testing::WithParamInterface<FarBounds> {};

TEST_P(FarBoundsTable, StayWithinWhatCanBePlaced)
{
    const FarBounds& c = GetParam();
    std::string layout = Changed(c.from, c.to);
    layout.replace(layout.find(R"(["TextHeight", 18])"), 18, R"(["TextHeight", )" + std::to_string(c.textHeight) + "]");
    TF_Core& f = Load(layout);
    for (int i = 0; i < f.ControlCount(); ++i) {
        const TControl* each = f.Controls(i);
        const Platform::Bounds bounds{each->Left(), each->Top(), each->Width(), each->Height()};
        if (each->Name() == c.control) {
            EXPECT_EQ(bounds, c.bounds);
        }
        EXPECT_TRUE(bounds.Left >= MinPosition && bounds.Left <= MaxPosition && bounds.Top >= MinPosition
                    && bounds.Top <= MaxPosition && bounds.Width <= MaxSize && bounds.Height <= MaxSize)
            << each->Name();
        EXPECT_LE(each->Font().Size, MaxFontSize) << each->Name();
    }
    EXPECT_LE(Window().contentWidth, MaxPosition + MaxSize);
    EXPECT_LE(Window().contentHeight, MaxPosition + MaxSize);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FarBoundsTable,
    ::testing::Values(
        FarBounds{"ScaledPastTheFarEdge", 1, R"(["Left", 190], ["Top", 110], ["Width", 80], ["Height", 25])",
                  R"(["Left", 30000], ["Top", 32767], ["Width", 2000], ["Height", 32767])", "B_Three",
                  {MaxPosition, MaxPosition, MaxSize, MaxSize}},
        // The far edges are scaled on their own: 18 times one pixel from the near edge.
        FarBounds{"ScaledBeforeTheNearEdge", 1, R"(["Left", 190], ["Top", 110], ["Width", 80], ["Height", 25])",
                  R"(["Left", -32768], ["Top", -2000], ["Width", 1], ["Height", 10])", "B_Three",
                  {MinPosition, MinPosition, 18, 180}},
        // A right-aligned label grows to the left of the near edge: it stays there.
        FarBounds{"RightAlignedPastTheNearEdge", 18, R"(["Left", 150], ["Top", 40], ["Width", 50], ["Caption", "abcd"])",
                  R"(["Left", -32768], ["Top", 40], ["Width", 0], ["Caption", "a label of many words"])", "L_Right",
                  {MinPosition, 40, 21 * 8, 18}},
        // The largest font of its own, scaled: its size, its label's measure and so its left edge are held.
        FarBounds{"LargestFontScaled", 1, R"(["Left", 150], ["Top", 40], ["Width", 50], ["Caption", "abcd"])",
                  R"(["Left", 0], ["Top", 0], ["Width", 50], ["ParentFont", false], ["Font.Height", -32767],
                     ["Caption", "abcd"])", "L_Right", {50 * 18 - MaxSize, 0, MaxSize, MaxSize}},
        FarBounds{"EditOfTheLargestFont", 18, R"(["Text", "0,00 €"])",
                  R"(["Text", "0,00 €"], ["ParentFont", false], ["Font.Height", 32767])", "E_Box", {10, 70, 49, MaxSize}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Placement {
    const char* name;
    Platform::Bounds area;  // the screen's available area
    int left, top;          // where the layout puts the 300 x 200 window
    int placedLeft, placedTop;
};

class Placements : public Core, public ::testing::WithParamInterface<Placement> {};

TEST_P(Placements, TheWindowOpensWhereItCanBeUsed)
{
    const Placement& c = GetParam();
    platform.workArea = c.area;
    TF_Core& f = Load(Changed(R"(["Left", 0], ["Top", 0])",
                              R"(["Left", )" + std::to_string(c.left) + R"(], ["Top", )" + std::to_string(c.top) + "]"));
    const size_t applied = Window().boundsSet.size();
    f.Show();
    // Asked for the screen the window would open on, with its whole outer size.
    EXPECT_EQ(platform.workAreaAskedFor, (Platform::Bounds{c.left, c.top, 300, 200}));
    EXPECT_EQ(f.Left(), c.placedLeft);
    EXPECT_EQ(f.Top(), c.placedTop);
    EXPECT_EQ(f.Width(), 300);
    EXPECT_EQ(f.Height(), 200);
    // Applied before the window shows, and only where it moves.
    const bool moves = c.placedLeft != c.left || c.placedTop != c.top;
    ASSERT_EQ(Window().boundsSet.size(), applied + (moves ? 1 : 0));
    EXPECT_EQ(Window().boundsSet.back(), (Platform::Bounds{c.placedLeft, c.placedTop, 300, 200}));
    EXPECT_TRUE(f.Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Placements,
    ::testing::Values(
        Placement{"FitsWhereItIs", {0, 0, 1920, 1080}, 386, 157, 386, 157},
        Placement{"FitsExactly", {0, 0, 686, 357}, 386, 157, 386, 157},
        Placement{"PastTheRightEdge", {0, 0, 1920, 1080}, 1700, 100, 1620, 100},
        Placement{"PastTheBottom", {0, 0, 1920, 1080}, 100, 1000, 100, 880},
        Placement{"PastTheRightEdgeOfASmallScreen", {0, 0, 640, 480}, 386, 157, 340, 157},
        Placement{"PastBothEdgesOfASmallScreen", {0, 0, 640, 300}, 386, 157, 340, 100},
        Placement{"BeforeTheNearEdges", {0, 0, 1920, 1080}, -50, -20, 0, 0},
        Placement{"BelowAPanelAtTheTop", {0, 32, 1920, 1048}, 100, 10, 100, 32},
        Placement{"BesideAPanelAtTheLeft", {48, 0, 1872, 1080}, 10, 10, 48, 10},
        Placement{"AboveAPanelAtTheBottom", {0, 0, 1920, 1040}, 100, 900, 100, 840},
        Placement{"OnASecondScreen", {1920, 0, 1280, 1024}, 2000, 900, 2000, 824},
        Placement{"LargerThanTheScreen", {0, 0, 250, 150}, 386, 157, 0, 0},
        Placement{"LargerThanTheAreaBelowAPanel", {0, 32, 250, 150}, 386, 157, 0, 32},
        Placement{"WiderOnly", {0, 0, 250, 1080}, 386, 157, 0, 157},
        Placement{"HigherOnly", {0, 0, 1920, 150}, 386, 157, 386, 0},
        Placement{"NoScreenToGoBy", {0, 0, 0, 0}, 386, 157, 386, 157}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Core, AWindowOnScreenIsNotPlacedAgain)
{
    TF_Core& f = Load();
    f.Show();
    // The user drags it half off the screen; showing it again leaves it there.
    Window().Events().BoundsChanged({1800, 1000, 300, 200});
    const size_t applied = Window().boundsSet.size();
    f.Show();
    EXPECT_EQ(Window().boundsSet.size(), applied);
    EXPECT_EQ(f.Left(), 1800);
}

TEST_F(Core, TheFormsBoundsFollowTheWindowWithoutBeingAppliedAgain)
{
    TF_Core& f = Load();
    f.Show();
    const size_t applied = Window().boundsSet.size();
    struct Change {
        const char* what;
        Platform::Bounds outer;
    };
    for (const Change& c : {Change{"resized", {0, 0, 640, 480}}, Change{"moved", {120, 80, 640, 480}},
                            Change{"maximised", {0, 24, 1920, 1056}}, Change{"restored", {120, 80, 640, 480}}}) {
        Window().Events().BoundsChanged(c.outer);
        EXPECT_EQ((Platform::Bounds{f.Left(), f.Top(), f.Width(), f.Height()}), c.outer) << c.what;
    }
    EXPECT_EQ(Window().boundsSet.size(), applied);
    // Setting them again to what the layout gave is a change, and reaches the window.
    f.SetBounds(0, 0, 300, 200);
    ASSERT_EQ(Window().boundsSet.size(), applied + 1);
    EXPECT_EQ(Window().boundsSet.back(), (Platform::Bounds{0, 0, 300, 200}));
}

// The title of a program file, by the folder separators of Linux and the web ("/") and of Windows
// (either). A file name can hold any byte but its separators: none that acts reaches a window or
// the terminal.
struct TitleCase {
    const char* name;
    const char* separators;
    const char* path;
    const char* title;
};

class Titles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(Titles, FromTheProgramFile)
{
    const TitleCase& c = GetParam();
    EXPECT_EQ(TitleFromProgramPath(c.path, c.separators), c.title) << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Titles,
    ::testing::Values(
        TitleCase{"UpperCaseWithExtension", "/", "/opt/AUTOMAT.EXE", "Automat"},
        TitleCase{"CutAtTheFirstFullStop", "/", "/opt/automat.neu.exe", "automat"},
        TitleCase{"TheProgram", "/", "/usr/bin/Molvendra", "Molvendra"},
        TitleCase{"AFullStopInTheFolder", "/", "/opt/v1.2/MOLVENDRA", "Molvendra"},
        TitleCase{"NoFolder", "/", "X.Y", "X"},
        TitleCase{"OutsideAscii", "/", "/opt/\xc3\x84PFELSAFT.EXE", "\xc3\x84pfelsaft"},
        TitleCase{"OutsideTheBmpFirst", "/", "/opt/\U0001F37AAUTOMAT.EXE", "\U0001F37Aautomat"},
        TitleCase{"AnEscapeSequence", "/", "/opt/AUTO\x1b[2JMAT", "Auto?[2jmat"},
        TitleCase{"BelCrDelSoh", "/", "/opt/Mol\aven\rdra\x7f\x01.exe", "Mol?ven?dra??"},
        TitleCase{"TabAndLineFeed", "/", "/opt/Auto\tmat\n", "Auto?mat?"},
        TitleCase{"AC1Control", "/", "/opt/\xc2\x9b" "31mAUTOMAT", "?31mautomat"},
        TitleCase{"BytesThatAreNoUtf8", "/", "/opt/Auto\xff\xc3mat", "Auto??mat"},
        // A name whose first character is its full stop keeps the whole name.
        TitleCase{"AHiddenFile", "/", "/opt/.hidden", ".hidden"},
        TitleCase{"AHiddenFileInCapitals", "/", "/opt/.HIDDEN.EXE", ".HIDDEN.EXE"},
        TitleCase{"AnExtensionOnly", "/", "/opt/.exe", ".exe"},
        TitleCase{"FullStopsOnly", "/", "/opt/...", "..."},
        TitleCase{"AControlCharacterAfterTheFullStop", "/", "/opt/.\x1b", ".?"},
        // A backslash is part of a name where only the slash separates folders.
        TitleCase{"ABackslashInAName", "/", "/opt/AUTO\\MAT.EXE", "Auto\\mat"},
        // On Windows either separates, and a drive letter is a folder.
        TitleCase{"WindowsBackslashes", "\\/", "C:\\Programme\\Molvendra\\AUTOMAT.EXE", "Automat"},
        TitleCase{"WindowsSlashes", "\\/", "C:/Programme/AUTOMAT.EXE", "Automat"},
        TitleCase{"WindowsBoth", "\\/", "C:\\x/y\\Molvendra.exe", "Molvendra"},
        TitleCase{"WindowsAFullStopInTheFolder", "\\/", "C:\\v1.2\\MOLVENDRA", "Molvendra"},
        TitleCase{"WindowsNoFolder", "\\/", "AUTOMAT.EXE", "Automat"}),
    [](const auto& info) { return std::string(info.param.name); });

// Text for standard error (the last-chance text, Qt's fatal messages): line breaks stay, and
// nothing else that acts on a terminal gets through; without them kept, they go as well.
TEST(Printable, TextForStandardError)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Zeile 1\nZeile 2", "Zeile 1\nZeile 2"},
        {"a\r\nb", "a?\nb"},
        {"\x1b[2J\a\x7f\t", "?[2J???"},
        {"\xc2\x9b" "31m\xc2\xa0", "?31m\xc2\xa0"},  // a C1 control; the no-break space stays
        {"Auto\xff\xc3mat\xed\xa0\x80", "Auto??mat???"},
        {"4,90 \xe2\x82\xac \U0001F37A", "4,90 \xe2\x82\xac \U0001F37A"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(Platform::Printable(text, true), shown) << text;
        std::string withoutLineBreaks = shown;
        std::replace(withoutLineBreaks.begin(), withoutLineBreaks.end(), '\n', '?');
        EXPECT_EQ(Platform::Printable(text), withoutLineBreaks) << text;
    }
}

// The text an error shows: a full stop appended after a last character past "." in code order.
TEST(ErrorMessageText, EndsWithAFullStopUnlessThePunctuationIsThere)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Kein Speicher", "Kein Speicher."}, {"Kein Speicher.", "Kein Speicher."}, {"Kein Speicher!", "Kein Speicher!"},
        {"a-", "a-"},                        {"a/", "a/."},                        {"Fehler 7", "Fehler 7."},
        {"", ""}};
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ErrorMessageText(message), shown) << message;
}

// An error that escapes a handler: one box captioned with the title, with the error's text, after
// which the program goes on.
TEST(ShowException, ShowsTheErrorTextCaptionedWithTheTitle)
{
    TApplication application("/opt/AUTOMAT.EXE");
    auto& platform = static_cast<FakeApplication&>(Platform::Current());
    application.ShowException(std::make_exception_ptr(std::runtime_error("Der Automat klemmt")));
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_EQ(platform.errors[0].caption, "Automat");
    EXPECT_EQ(platform.errors[0].text, "Der Automat klemmt.");
    EXPECT_EQ(platform.errors[0].after, Platform::NativeApplication::AfterError::GoOn);
}

// Points and pixels, both ways: the layout's pixel heights become points, and the points the pixels
// a platform draws in, at any resolution.
TEST(TFont, PointsAndPixels)
{
    struct Case {
        int height, pixelsPerInch, points, pixels;
    };
    for (const Case c : {Case{-16, 96, 12, 16}, Case{-53, 96, 40, 53}, Case{-27, 96, 20, 27}, Case{-11, 96, 8, 11},
                         Case{-16, 120, 10, 17}, Case{-16, 144, 8, 16}, Case{-13, 192, 5, 13}}) {
        TFont font;
        font.SetHeight(c.height, c.pixelsPerInch);
        EXPECT_EQ(font.Size, c.points) << c.height << " at " << c.pixelsPerInch;
        EXPECT_EQ(font.PixelHeight(c.pixelsPerInch), c.pixels) << c.height << " at " << c.pixelsPerInch;
    }
    // To the nearest pixel, a half away from zero: 8 points at 120 pixels per inch are 13.33, 7 are
    // 11.67, 1 point at 36 is 0.5.
    TFont font;
    for (const auto& [points, pixelsPerInch, pixels] : {std::tuple{8, 120, 13}, {7, 120, 12}, {1, 36, 1}, {-1, 36, -1}}) {
        font.Size = points;
        EXPECT_EQ(font.PixelHeight(pixelsPerInch), pixels) << points << " at " << pixelsPerInch;
    }
}

}  // namespace
