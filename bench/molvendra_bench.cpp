// The program's hot paths beside plain-Qt baselines doing the same work on the same widgets.
// Pairs (run by scripts/bench.sh, which prints the ratios):
//   BM_CreateForm            vs BM_CreateHandBuilt        window built from its layout vs in code
//   BM_PurchaseCycle         vs BM_PurchaseCycleRawWrites 13 "+", Cola, take-out
//   BM_PlusClick             vs BM_PlusRawWrites          one "+" and its refresh
//   BM_AmountText            vs BM_ToCharsAlone           "1,30 €" vs the bare number conversion
// And the money path on Extended beside the same work on x87 `long double` (x86 only), as the
// program computed it before Extended was its own type:
//   BM_PlusStep              vs BM_PlusStepX87            one "+" step and its five comparisons
//   BM_AmountText            vs BM_AmountTextX87          the text from the exact to_chars expansion
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "FormatFloat.h"
#include "FormatSettings.h"
#include "HandBuiltWindow.h"
#include "FloatingPointUnit.h"
#include "TestSupport.h"
#include "U_form.h"

namespace {

// The widget behind a control; a benchmark without it would measure nothing.
template <class W>
W* Require(W* widget)
{
    if (!widget)
        qFatal("a control of the window is missing");
    return widget;
}

// The credits after 0, 1, ... 49 "+" clicks, by the program's own arithmetic: each of them changes
// the credit box on the next "+".
std::vector<float> CreditsBeforePlus()
{
    std::vector<float> credits;
    float c = 0.0f;
    for (int i = 0; i < 50; ++i) {
        credits.push_back(c);
        c = static_cast<float>(Extended(c) + 0.1_ext);
    }
    return credits;
}

constexpr Extended Thresholds[5] = {1.29_ext, 1.19_ext, 1.39_ext, 0.99_ext, 4.89_ext};

// ---- creating the window

void BM_CreateForm(benchmark::State& state)
{
    for (auto _ : state) {
        TF_Molvendra* form = TForm::Create<TF_Molvendra>(nullptr);
        benchmark::DoNotOptimize(form);
        delete form;
    }
}
BENCHMARK(BM_CreateForm)->Unit(benchmark::kMicrosecond);

void BM_CreateHandBuilt(benchmark::State& state)
{
    for (auto _ : state) {
        handbuilt::Window w = handbuilt::Build();
        benchmark::DoNotOptimize(w.area);
        delete w.area;
    }
}
BENCHMARK(BM_CreateHandBuilt)->Unit(benchmark::kMicrosecond);

// ---- a purchase: 13 "+", Cola, take-out

void BM_PurchaseCycle(benchmark::State& state)
{
    auto machine = NewMachine();
    WindowOf(*machine)->show();
    auto* plus = Require(MachineDriver(*machine).Button("B_Plus"));
    auto* cola = Require(MachineDriver(*machine).Button("B_Cola"));
    auto* takeOut = Require(MachineDriver(*machine).Button("B_Entnehmen"));
    auto* edit = Require(MachineDriver(*machine).CreditBox());
    QApplication::processEvents();
    for (auto _ : state) {
        for (int i = 0; i < 13; ++i)
            plus->click();
        cola->click();
        takeOut->click();
    }
    QApplication::processEvents();
    // A cycle that did not go through would make the figure meaningless.
    if (edit->text() != "0,00 €" || !plus->isEnabled() || takeOut->isEnabled())
        state.SkipWithError("the purchase did not complete");
}
BENCHMARK(BM_PurchaseCycle)->Unit(benchmark::kMicrosecond);

// The same visible changes written straight to the widgets, texts worked out beforehand: what a
// plain Qt program would have to do at the least.
void BM_PurchaseCycleRawWrites(benchmark::State& state)
{
    auto machine = NewMachine();
    WindowOf(*machine)->show();
    auto* edit = Require(MachineDriver(*machine).CreditBox());
    auto* plus = Require(MachineDriver(*machine).Button("B_Plus"));
    auto* minus = Require(MachineDriver(*machine).Button("B_Minus"));
    auto* takeOut = Require(MachineDriver(*machine).Button("B_Entnehmen"));
    QPushButton* drinks[5];
    for (int i = 0; i < 5; ++i)
        drinks[i] = Require(MachineDriver(*machine).Button(Drinks[i].button));
    QLabel* tray[3] = {Require(MachineDriver(*machine).Label("L_Warensorte")), Require(MachineDriver(*machine).Label("L_Preis")),
                       Require(MachineDriver(*machine).Label("L_Wechselgeld"))};

    struct Step {
        QString text;
        bool enabled[5];
    };
    std::vector<Step> steps;
    float credit = 0.0f;
    for (int i = 0; i < 13; ++i) {
        credit = static_cast<float>(Extended(credit) + 0.1_ext);
        Step s{QString::fromStdString(FormatFixed(credit, 2, ",") + " €"), {}};
        for (int d = 0; d < 5; ++d)
            s.enabled[d] = Thresholds[d] <= credit;
        steps.push_back(s);
    }
    const QString zero = "0,00 €", empty = EmptyTray, name = "Cola", price = "1,30 €", change = "0,00 €";
    QApplication::processEvents();
    for (auto _ : state) {
        for (const Step& s : steps) {
            edit->setText(s.text);
            for (int d = 0; d < 5; ++d)
                drinks[d]->setEnabled(s.enabled[d]);
        }
        minus->setEnabled(false);
        plus->setEnabled(false);
        tray[0]->setText(name);
        tray[0]->adjustSize();
        tray[1]->setText(price);
        tray[1]->adjustSize();
        tray[2]->setText(change);
        tray[2]->adjustSize();
        edit->setText(zero);
        for (QPushButton* d : drinks)
            d->setEnabled(false);
        takeOut->setEnabled(true);

        takeOut->setEnabled(false);
        for (QLabel* l : tray) {
            l->setText(empty);
            l->adjustSize();
        }
        plus->setEnabled(true);
        minus->setEnabled(true);
    }
    QApplication::processEvents();
}
BENCHMARK(BM_PurchaseCycleRawWrites)->Unit(benchmark::kMicrosecond);

// ---- one "+"

void BM_PlusClick(benchmark::State& state)
{
    auto machine = NewMachine();
    WindowOf(*machine)->show();
    auto* plus = Require(MachineDriver(*machine).Button("B_Plus"));
    const std::vector<float> credits = CreditsBeforePlus();
    QApplication::processEvents();
    size_t i = 0;
    for (auto _ : state) {
        TF_MolvendraProbe::SetGuthaben(*machine, credits[i]);
        plus->click();
        i = (i + 1) % credits.size();
    }
    QApplication::processEvents();
}
BENCHMARK(BM_PlusClick)->Unit(benchmark::kMicrosecond);

void BM_PlusRawWrites(benchmark::State& state)
{
    auto machine = NewMachine();
    WindowOf(*machine)->show();
    auto* edit = Require(MachineDriver(*machine).CreditBox());
    QPushButton* drinks[5];
    for (int i = 0; i < 5; ++i)
        drinks[i] = Require(MachineDriver(*machine).Button(Drinks[i].button));
    struct Step {
        QString text;
        bool enabled[5];
    };
    std::vector<Step> steps;
    for (float before : CreditsBeforePlus()) {
        const float after = static_cast<float>(Extended(before) + 0.1_ext);
        Step s{QString::fromStdString(FormatFixed(after, 2, ",") + " €"), {}};
        for (int d = 0; d < 5; ++d)
            s.enabled[d] = Thresholds[d] <= after;
        steps.push_back(s);
    }
    QApplication::processEvents();
    size_t i = 0;
    for (auto _ : state) {
        const Step& s = steps[i];
        edit->setText(s.text);
        for (int d = 0; d < 5; ++d)
            drinks[d]->setEnabled(s.enabled[d]);
        i = (i + 1) % steps.size();
    }
    QApplication::processEvents();
}
BENCHMARK(BM_PlusRawWrites)->Unit(benchmark::kMicrosecond);

// ---- the amount text

void BM_AmountText(benchmark::State& state)
{
    const std::vector<float> credits = CreditsBeforePlus();
    size_t i = 0;
    for (auto _ : state) {
        std::string text = FormatFixed(Extended(credits[i]), 2, ",") + " €";
        benchmark::DoNotOptimize(text);
        i = (i + 1) % credits.size();
    }
}
BENCHMARK(BM_AmountText)->Unit(benchmark::kNanosecond);

void BM_ToCharsAlone(benchmark::State& state)
{
    const std::vector<float> credits = CreditsBeforePlus();
    size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, double(credits[i]));
        benchmark::DoNotOptimize(result.ptr);
        benchmark::ClobberMemory();
        i = (i + 1) % credits.size();
    }
}
BENCHMARK(BM_ToCharsAlone)->Unit(benchmark::kNanosecond);

// ---- the "+" step: sum, narrowing, the bound and the five threshold comparisons

void BM_PlusStep(benchmark::State& state)
{
    constexpr Extended step = 0.1_ext;
    float credit = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(credit);
        credit = static_cast<float>(Extended(credit) + step);
        if (credit > 5.0f)
            credit = 0.0f;  // start over rather than stay at the bound
        unsigned enabled = 0;
        for (int d = 0; d < 5; ++d)
            enabled |= unsigned(Thresholds[d] <= credit) << d;
        benchmark::DoNotOptimize(enabled);
    }
}
BENCHMARK(BM_PlusStep)->Unit(benchmark::kNanosecond);

#if defined(__i386__) || defined(__x86_64__)
void BM_PlusStepX87(benchmark::State& state)
{
    constexpr long double step = 0.1L;
    constexpr long double thresholds[5] = {1.29L, 1.19L, 1.39L, 0.99L, 4.89L};
    float credit = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(credit);
        credit = static_cast<float>(static_cast<long double>(credit) + step);
        if (credit > 5.0f)
            credit = 0.0f;
        unsigned enabled = 0;
        for (int d = 0; d < 5; ++d)
            enabled |= unsigned(thresholds[d] <= credit) << d;
        benchmark::DoNotOptimize(enabled);
    }
}
BENCHMARK(BM_PlusStepX87)->Unit(benchmark::kNanosecond);

// The amount text as it was made from x87 `long double`: the exact decimal expansion by to_chars,
// then rounded half away from zero on the digit string.
std::string FormatFixedX87(long double value, int decimals, char separator)
{
    const bool negative = std::signbit(value);
    const long double magnitude = std::fabs(value);
    std::string digits;
    size_t point;
    if (magnitude < 1.0L / 1024) {
        digits = "0";
        point = 1;
        digits.append(size_t(decimals) + 1, '0');
    } else {
        char buffer[std::numeric_limits<long double>::max_exponent10 + 3 + 80];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 80);
        std::string text(buffer, result.ptr);
        point = text.find('.');
        digits = text.substr(0, point) + text.substr(point + 1);
    }
    std::string kept = digits.substr(0, point + size_t(decimals));
    if (digits[point + size_t(decimals)] >= '5') {
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0) {
            kept.insert(kept.begin(), '1');
            ++point;
        } else {
            ++kept[i - 1];
        }
    }
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    std::string out = negative && !zero ? "-" : "";
    out.append(kept, 0, point);
    out += separator;
    out.append(kept, point, size_t(decimals));
    return out;
}

void BM_AmountTextX87(benchmark::State& state)
{
    const std::vector<float> credits = CreditsBeforePlus();
    for (float c : credits)
        if (FormatFixedX87(c, 2, ',') != FormatFixed(c, 2, ","))
            qFatal("the x87 text of %a differs", double(c));
    size_t i = 0;
    for (auto _ : state) {
        std::string text = FormatFixedX87(credits[i], 2, ',') + " €";
        benchmark::DoNotOptimize(text);
        i = (i + 1) % credits.size();
    }
}
BENCHMARK(BM_AmountTextX87)->Unit(benchmark::kNanosecond);
#endif

}  // namespace

int main(int argc, char** argv)
{
    // The program as it starts, on Qt's offscreen platform unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    StartProgram("/usr/bin/Molvendra");
    FormatSettings::SetDecimalSeparatorFrom(",");

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete Application;
    return 0;
}
