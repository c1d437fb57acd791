// The behaviour table (tests/scenarios/behaviour.json) on the machine's own window, on the platform
// double: every row's steps taken as a platform reports a user's clicks, keys and activations, then
// the credit, the tray, the usable buttons, the focus and what a screen reader is told compared.
// Each real window replays the same rows through its own runner.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "FormatSettings.h"
#include "KeyStrokes.h"
#include "SuiteFiles.h"
#include "U_form.h"

namespace {

struct BehaviourRow {
    nlohmann::json json;
    std::string Name() const { return json.at("name"); }
};

void PrintTo(const BehaviourRow& row, std::ostream* out)
{
    *out << row.Name();
}

std::vector<BehaviourRow> Rows()
{
    const nlohmann::json table = nlohmann::json::parse(SuiteFiles::Behaviour);
    std::vector<BehaviourRow> rows;
    for (const auto& row : table.at("rows"))
        rows.push_back({row});
    return rows;
}

class BehaviourTable : public ::testing::TestWithParam<BehaviourRow> {
protected:
    void SetUp() override
    {
        Platform::SetCurrent(&platform);
        FormatSettings::SetDecimalSeparatorFrom(",");
        platform.layouts["TF_Molvendra"] = SuiteFiles::MachineLayout;
        form.reset(TForm::Create<TF_Molvendra>(nullptr));
        form->Show();
        Window().Events().Activated();
    }
    void TearDown() override
    {
        form.reset();
        Platform::SetCurrent(nullptr);
    }
    FakeForm& Window() { return *static_cast<FakeForm*>(form->ClientNative()); }
    FakeControl& Control(const std::string& name)
    {
        const TComponent* component = form->FindComponent(name);
        const auto* control = dynamic_cast<const TControl*>(component);
        if (!control)
            throw std::runtime_error("no control " + name);
        return FakeOf(control->Native());
    }

    // One step of a row, as the platform reports it.
    void Take(const std::string& step)
    {
        std::istringstream words(step);
        std::string verb, what;
        int times = 1;
        words >> verb >> what;
        if (!(words >> times))
            times = 1;
        lastSaid = Window().announced.size();
        if (verb == "click") {
            for (int i = 0; i < times; ++i) {
                lastSaid = Window().announced.size();
                Window().Click(Control(what));
            }
        } else if (verb == "key") {
            Window().Press(KeyStrokeOf(what));
        } else if (verb == "activate") {
            Window().Events().Deactivated();
            Window().Events().Activated();
        } else {
            FAIL() << "no step " << step;
        }
    }
    // Where in the window's announcements the last click's (or key's) messages begin.
    size_t lastSaid = 0;

    std::string Focus() const
    {
        const TControl* focused = form->ActiveControl();
        return focused ? focused->Name() : "(window)";
    }
    std::vector<std::string> Usable()
    {
        std::vector<std::string> usable;
        for (const char* name : {"B_Plus", "B_Minus", "B_Cola", "B_Fanta", "B_Sprite", "B_Wasser", "B_Bier", "B_Entnehmen"})
            if (Control(name).enabled)
                usable.push_back(name);
        return usable;
    }

    FakeApplication platform;
    std::unique_ptr<TF_Molvendra> form;
};

TEST_P(BehaviourTable, Row)
{
    const nlohmann::json& row = GetParam().json;
    for (const auto& step : row.at("do"))
        Take(step);
    if (row.contains("credit")) {
        EXPECT_EQ(Control("E_Geldeinwurf").text, row["credit"].get<std::string>());
    }
    if (row.contains("tray")) {
        EXPECT_EQ(nlohmann::json({Control("L_Warensorte").text, Control("L_Preis").text, Control("L_Wechselgeld").text}),
                  row["tray"]);
    }
    if (row.contains("usable")) {
        EXPECT_EQ(nlohmann::json(Usable()), row["usable"]);
    }
    if (row.contains("focus")) {
        EXPECT_EQ(Focus(), row["focus"].get<std::string>());
    }
    if (row.contains("said")) {
        const std::vector<std::string> last(Window().announced.begin() + static_cast<long>(lastSaid), Window().announced.end());
        EXPECT_EQ(nlohmann::json(last), row["said"]);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, BehaviourTable, ::testing::ValuesIn(Rows()), [](const auto& info) {
    std::string name;
    for (char c : info.param.Name())
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace
