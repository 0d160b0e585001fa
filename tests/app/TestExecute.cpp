// The program's run as a whole, in this process: TApplication::Execute brings
// the platform up and down itself, so this test program has no application
// object of its own.

#include "platform/application/TApplication.h"
#include "platform/startup/TeardownBound.h"
#include "tests/support/Form1Description.h"
#include "tests/support/MessageBoxes.h"
#include "tests/support/RowName.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace seven;
using seven::test::Form1Description;
using seven::test::MessageBoxes;
using seven::test::RowName;

namespace {

int ExecuteProgram(std::function<void()> const& program)
{
    static char name[] = "test_execute";
    static char* arguments[] = { name, nullptr };
    int count = 1;
    return TApplication::Execute(count, arguments, program);
}

struct Report {
    QString caption;
    QString text;
};

// Notes the reports of a run as Qt's own boxes show them, and answers each.
// Made inside the run, it outlasts the application object, to the
// last-chance report and beyond.
class RunReports {
public:
    void Watch()
    {
        m_boxes.emplace([this](MessageBoxes::Box const& box) { reports.push_back({ box.title, box.text }); });
    }

    std::vector<Report> reports;

private:
    std::optional<MessageBoxes> m_boxes;
};

// Drops a message of Qt's.
void IgnoreQtMessage(QtMsgType, QMessageLogContext const&, QString const&)
{
}

// Reads the real description with one value damaged, as CreateForm would read it.
void ReadDamagedForm1()
{
    TForm1 form;
    Form1Description::Read(form, Form1Description::Edited("Color = clYellow", "Color = clYelow"));
}

struct StartFailure {
    char const* name;
    void (*fail)();
    QString message;
};

class StartUp : public testing::TestWithParam<StartFailure> { };

TEST_P(StartUp, FailureIsReportedAsAnApplicationErrorWithExitCode1)
{
    RunReports run;
    auto const& reports = run.reports;
    int const exitCode = ExecuteProgram([&] {
        run.Watch();
        Application->Initialize();
        GetParam().fail();
    });

    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].caption, "Application Error");
    // The last-chance report gives the message as it is, with no full stop added.
    EXPECT_EQ(reports[0].text.toStdString(), GetParam().message.toStdString());
    EXPECT_EQ(Application, nullptr) << "the application object is gone once the run is over";
}

INSTANTIATE_TEST_SUITE_P(Failures, StartUp,
    testing::Values(
        StartFailure { "DamagedDescription", ReadDamagedForm1, "Error reading Label4.Color: Unknown colour clYelow" },
        StartFailure { "ReadError", [] { throw EReadError("Error reading Image1.Picture.Data: JPEG error #53"); },
            "Error reading Image1.Picture.Data: JPEG error #53" },
        StartFailure { "OtherException", [] { throw std::runtime_error("Out of luck"); }, "Out of luck" },
        StartFailure { "NotAnException", [] { throw 7; }, "Unknown failure" }),
    RowName());

TEST(Shutdown, ClosingTheMainWindowEndsTheRunWithExitCode0)
{
    RunReports run;
    auto const& reports = run.reports;
    bool shownWhenClosed = false;
    bool gaveUp = false;
    int const exitCode = ExecuteProgram([&] {
        run.Watch();
        Application->Initialize();
        Application->CreateForm<TForm1>();
        // Both run inside Run's event loop: the first closes the window as a
        // user would, the second ends a loop that the close failed to end.
        QTimer::singleShot(0, [&] {
            auto* window = Application->MainForm();
            shownWhenClosed = window->isVisible();
            window->close();
        });
        QTimer::singleShot(10000, [&] {
            gaveUp = true;
            QCoreApplication::quit();
        });
        Application->Run();
    });

    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(shownWhenClosed) << "Run shows the main window";
    EXPECT_FALSE(gaveUp) << "closing the main window must end the event loop";
    EXPECT_TRUE(reports.empty());
}

// A child of Qt's application, destroyed as the application comes down
// after the program's windows: it takes its time, or never returns.
class SlowToDestroy final : public QObject {
public:
    // No pause is for ever.
    explicit SlowToDestroy(std::optional<std::chrono::milliseconds> pause)
        : QObject(QCoreApplication::instance())
        , m_pause(pause)
    {
    }
    ~SlowToDestroy() override
    {
        do
            std::this_thread::sleep_for(m_pause.value_or(std::chrono::milliseconds(100)));
        while (!m_pause);
    }

private:
    std::optional<std::chrono::milliseconds> m_pause;
};

struct TeardownCase {
    char const* name;
    bool fails;
    std::optional<std::chrono::milliseconds> pause;
    // What the run ends with: the bound's exit code, or the one the test
    // gives once a teardown that completes has returned.
    int exitCode;
    bool waitsTheBound;
};

class TeardownDeathTest : public testing::TestWithParam<TeardownCase> { };

TEST_P(TeardownDeathTest, AHangingTeardownEndsTheProcessAtTheBoundWithItsExitCode)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto const& row = GetParam();
    auto const started = std::chrono::steady_clock::now();
    EXPECT_EXIT(
        {
            // A failing run's report is answered, so that the run goes on to
            // its teardown; what Qt says of the box on the way is not the
            // test's to read, only what the run itself writes.
            qInstallMessageHandler(IgnoreQtMessage);
            RunReports run;
            int const exitCode = ExecuteProgram([&] {
                run.Watch();
                new SlowToDestroy(row.pause);
                if (row.fails)
                    throw std::runtime_error("Out of luck");
            });
            std::fprintf(stderr, "the teardown completed\n");
            std::_Exit(40 + exitCode);
        },
        testing::ExitedWithCode(row.exitCode), row.waitsTheBound ? "^$" : "the teardown completed");
    auto const took = std::chrono::steady_clock::now() - started;
    if (row.waitsTheBound) {
        EXPECT_GE(took, TeardownBound::Bound) << "ended before the bound";
    }
    // Starting the death test's process costs a little too.
    EXPECT_LT(took, TeardownBound::Bound + std::chrono::seconds(3));
}

INSTANTIATE_TEST_SUITE_P(Teardowns, TeardownDeathTest,
    testing::Values(TeardownCase { "HangsAfterAClose", false, std::nullopt, 0, true },
        TeardownCase { "HangsAfterAFailure", true, std::nullopt, 1, true },
        TeardownCase { "SlowButWithinTheBound", false, std::chrono::milliseconds(1000), 40, false },
        TeardownCase { "SlowAfterAFailureButWithinTheBound", true, std::chrono::milliseconds(1000), 41, false }),
    RowName());

TEST(Shutdown, MainWindowIsTheFirstFormMadeAndKeepsItsCaption)
{
    QString caption;
    QString applicationName;
    int const exitCode = ExecuteProgram([&] {
        auto& form = Application->CreateForm<TForm1>();
        EXPECT_EQ(Application->MainForm(), &form);
        caption = form.windowTitle();
        applicationName = QCoreApplication::applicationName();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(caption, "Form1");
    EXPECT_EQ(applicationName, "test_execute");
}

// What Qt made of the command line, read inside the run.
struct QtView {
    QStringList arguments;
    QString platform;
    Qt::LayoutDirection direction { Qt::RightToLeft };
    QString styleSheet;
    QString caption;
};

QtView RunWithCommandLine(std::vector<std::string> words, int& exitCode)
{
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    QtView view;
    exitCode = TApplication::Execute(static_cast<int>(words.size()), argv.data(), [&] {
        auto& form = Application->CreateForm<TForm1>();
        view = { QCoreApplication::arguments(), QGuiApplication::platformName(), QGuiApplication::layoutDirection(),
            qApp->styleSheet(), form.windowTitle() };
    });
    return view;
}

class CommandLine : public testing::TestWithParam<std::vector<std::string>> { };

TEST_P(CommandLine, QtSeesOnlyTheProgramsName)
{
    std::vector<std::string> words { "test_execute" };
    words.insert(words.end(), GetParam().begin(), GetParam().end());
    int exitCode = -1;
    QtView const view = RunWithCommandLine(words, exitCode);

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(view.arguments, QStringList { "test_execute" });
    EXPECT_EQ(view.platform, "offscreen") << "the test runs with QT_QPA_PLATFORM=offscreen";
    EXPECT_EQ(view.direction, Qt::LeftToRight);
    EXPECT_TRUE(view.styleSheet.isEmpty()) << view.styleSheet.toStdString();
    EXPECT_EQ(view.caption, "Form1");
}

INSTANTIATE_TEST_SUITE_P(QtOptions, CommandLine,
    testing::Values(std::vector<std::string> {}, std::vector<std::string> { "-reverse" },
        std::vector<std::string> { "-platform", "minimal" }, std::vector<std::string> { "-stylesheet", "/dev/null" },
        std::vector<std::string> { "-qwindowtitle", "Other" },
        std::vector<std::string> { "-reverse", "-style=windows", "--platform", "minimal", "-qwindowtitle", "X" }));

TEST(CommandLine, AProcessStartedWithNoArgumentsAtAllStillRuns)
{
    int exitCode = -1;
    QtView const view = RunWithCommandLine({}, exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(view.arguments.isEmpty());
    EXPECT_EQ(view.caption, "Form1");
}

// Qt's messages while the program starts: held until the event loop runs,
// then passed on in order; a fatal one before then ends the run with one line.
std::vector<QString> g_passedOn;

void KeepPassedOn(QtMsgType, QMessageLogContext const&, QString const& message)
{
    g_passedOn.push_back(message);
}

bool PassedOnInOrder(std::vector<QString> const& messages)
{
    auto const first = std::find(g_passedOn.begin(), g_passedOn.end(), messages.front());
    return g_passedOn.end() - first >= std::ssize(messages) && std::equal(messages.begin(), messages.end(), first);
}

TEST(StartUpMessages, AreHeldUntilTheEventLoopRunsThenPassedOnInOrder)
{
    g_passedOn.clear();
    QtMessageHandler const before = qInstallMessageHandler(KeepPassedOn);
    bool heldBeforeTheLoop = false;
    bool passedOnInTheLoop = false;
    int const exitCode = ExecuteProgram([&] {
        qWarning("first words");
        qInfo("second words");
        Application->CreateForm<TForm1>();
        heldBeforeTheLoop = g_passedOn.empty();
        QTimer::singleShot(0, [&] {
            passedOnInTheLoop = PassedOnInOrder({ "first words", "second words" });
            Application->MainForm()->close();
        });
        Application->Run();
    });
    qWarning("after the run");
    qInstallMessageHandler(before);

    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(heldBeforeTheLoop) << "passed on before the event loop ran: " << g_passedOn.front().toStdString();
    EXPECT_TRUE(passedOnInTheLoop) << "not passed on, or not in order, once the event loop ran";
    EXPECT_EQ(g_passedOn.back(), "after the run");
    EXPECT_EQ(std::count(g_passedOn.begin(), g_passedOn.end(), "first words"), 1);
}

TEST(StartUpMessagesDeathTest, AFatalMessageBeforeTheEventLoopEndsTheRunWithOneLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExecuteProgram([] {
        qWarning("held, and never shown");
        qFatal("Cannot create window: no screens available\nand a second line");
    }),
        testing::ExitedWithCode(1), "^test_execute: Cannot create window: no screens available\n$");
}

// Qt's Wayland client ends the process with _exit right after it says the
// connection broke, on the main thread too when that one notices first.
TEST(StartUpMessagesDeathTest, TheWaylandClientsLastWordsAreShownAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExecuteProgram([] {
        qWarning("The Wayland connection broke. Did the Wayland compositor die?");
        _exit(1);
    }),
        testing::ExitedWithCode(1), "^The Wayland connection broke\\. Did the Wayland compositor die\\?\n$");
}

struct FatalSwitch {
    char const* name;
    char const* variable;
    void (*say)(char const* text);
};

class StartUpMessagesFatalSwitchDeathTest : public testing::TestWithParam<FatalSwitch> { };

// Qt's switches keep Qt's meaning: the messages they may make fatal are not
// held, so the ones before the fatal one are shown, and Qt ends the run.
TEST_P(StartUpMessagesFatalSwitchDeathTest, MessagesItMayMakeFatalAreShownAtOnceAndQtEndsTheRun)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            rlimit const noCoreFile {};
            setrlimit(RLIMIT_CORE, &noCoreFile);
            // Qt's own warning of a missing runtime folder would count too;
            // one folder of this test's is made once and kept for later runs.
            std::string const runtime = "/tmp/test_execute-runtime-" + std::to_string(getuid());
            mkdir(runtime.c_str(), 0700);
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            setenv(GetParam().variable, "2", 1);
            ExecuteProgram([] {
                GetParam().say("the first, shown at once");
                GetParam().say("the second, fatal");
            });
        },
        testing::KilledBySignal(SIGABRT), "the first, shown at once\n(.*\n)*the second, fatal");
}

INSTANTIATE_TEST_SUITE_P(Switches, StartUpMessagesFatalSwitchDeathTest,
    testing::Values(FatalSwitch { "Warnings", "QT_FATAL_WARNINGS", [](char const* text) { qWarning("%s", text); } },
        FatalSwitch { "Criticals", "QT_FATAL_CRITICALS", [](char const* text) { qCritical("%s", text); } }),
    RowName());

TEST(StartUpMessagesDeathTest, OnceTheEventLoopRunsAFatalMessageIsQtsOwn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            rlimit const noCoreFile {};
            setrlimit(RLIMIT_CORE, &noCoreFile);
            ExecuteProgram([] {
                Application->CreateForm<TForm1>();
                QTimer::singleShot(0, [] { qFatal("fatal in the loop"); });
                Application->Run();
            });
        },
        testing::KilledBySignal(SIGABRT), "fatal in the loop");
}

}
