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

#include "KeyStrokes.h"
#include "MachineOnDouble.h"
#include "StandardControls.h"
#include "SuiteFiles.h"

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

class BehaviourTable : public ::testing::TestWithParam<BehaviourRow>, protected MachineOnDouble {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }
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

    // The buttons whose natives are enabled, in layout order.
    std::vector<std::string> Usable()
    {
        std::vector<std::string> usable;
        for (int i = 0; i < form->ControlCount(); ++i) {
            const TControl* control = form->Controls(i);
            if (dynamic_cast<const TButton*>(control) && FakeOf(control->Native()).enabled)
                usable.push_back(control->Name());
        }
        return usable;
    }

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
