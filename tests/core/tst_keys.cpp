// The shared key table (tests/scenarios/keys.json) on the machine's own window, on the platform
// double: the component layer alone decides what every key with its modifiers does. The Qt build,
// the page and the Windows build drive the same rows on their real windows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

#include "KeyStrokes.h"
#include "MachineOnDouble.h"
#include "SuiteFiles.h"

namespace {

struct KeyCase {
    std::string focus, key, then, credit;
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.key << " in " << c.focus << " gives " << c.then << " and " << c.credit;
}

std::vector<KeyCase> KeyCases()
{
    const nlohmann::json table = nlohmann::json::parse(SuiteFiles::KeysTable);
    std::vector<KeyCase> cases;
    for (const auto& row : table.at("cases"))
        cases.push_back({row.at("focus"), row.at("key"), row.at("then"), row.at("credit")});
    return cases;
}

class KeyTable : public ::testing::TestWithParam<KeyCase>, protected MachineOnDouble {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }
};

TEST_P(KeyTable, Row)
{
    const KeyCase& c = GetParam();
    ASSERT_EQ(Focus(), "E_Geldeinwurf") << "the focus at the start";
    for (int tabs = 0; Focus() != c.focus && tabs < 20; ++tabs)
        Window().Press({Platform::Key::Tab});
    ASSERT_EQ(Focus(), c.focus) << "reached with Tab";
    Window().Press(KeyStrokeOf(c.key));
    EXPECT_EQ(Focus(), c.then) << c.key << " in " << c.focus;
    EXPECT_EQ(form->E_Geldeinwurf->Text(), c.credit) << c.key << " in " << c.focus;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, KeyTable, ::testing::ValuesIn(KeyCases()), [](const auto& info) {
    // "B_Plus_Ctrl_Shift_Left"
    std::string name = info.param.focus + "_" + info.param.key;
    for (char& c : name)
        if (c == '+')
            c = '_';
    return name;
});

// Every row stands for its key on every platform: the table covers what the keyboard rules tell
// apart, so that a rule broken for one modifier fails a row.
TEST(KeyTableCoverage, HasEachModifierWithTheArrowsEnterTabAndEscape)
{
    std::vector<std::string> keys;
    for (const KeyCase& c : KeyCases())
        keys.push_back(c.key);
    for (const char* key : {"Tab", "Shift+Tab", "Ctrl+Tab", "Right", "Shift+Right", "Ctrl+Right", "Alt+Right", "Enter",
                            "Shift+Enter", "Ctrl+Enter", "Alt+Enter", "Escape", "Shift+Escape", "Ctrl+Escape", "Space"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
}

}  // namespace
