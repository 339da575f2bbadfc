// One copy per user: the guard in-process, and the real program started twice;
// the command line and a file handed to the running copy.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <QTest>

#include "app/command_line.h"
#include "app/single_instance.h"
#include "core/report/saved_reading.h"
#include "support/window_fixture.h"

namespace quillora {
namespace {

// A process number that belonged to a program which has ended.
qint64 DeadPid() {
  // Runs a program that ends at once and takes its process number, falling back to 999999 when
  // processId() reports 0.
  QProcess p;
  p.start(QStringLiteral("/bin/true"));
  p.waitForFinished();
  return p.processId() ? p.processId() : 999999;
}

// Returns the number on the lock file's first line, trimmed, or 0 when the file cannot be opened
// or that line is not a number.
qint64 LockOwner(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  return f.readLine().trimmed().toLongLong();
}

// The inner scope ends both guards, so the third guard finds no holder and must become first.
TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstEnds) {
  QTemporaryDir dir;
  {
    SingleInstance first(dir.path());
    EXPECT_TRUE(first.isFirst());
    SingleInstance second(dir.path());
    EXPECT_FALSE(second.isFirst());
  }
  SingleInstance after(dir.path());
  EXPECT_TRUE(after.isFirst());
}

// The planted file uses the same three lines the guard's lock is read by: a process number, the
// program name and this machine's host name, here with a process that has ended.
TEST(SingleInstance, LockOfACrashedCopyIsTakenOver) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quillora.lock");
  {
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(DeadPid()) + "\nquillora\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  }
  SingleInstance instance(dir.path());
  EXPECT_TRUE(instance.isFirst());
  // Taking over means the first line now carries this test's process number.
  EXPECT_EQ(LockOwner(path), QCoreApplication::applicationPid());
}

// The lock file is back-dated three days while its holder lives; the refusal of the second guard
// shows that age alone does not make a lock stale.
TEST(SingleInstance, OldLockOfALiveCopyStillHolds) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quillora.lock");
  SingleInstance first(dir.path());
  ASSERT_TRUE(first.isFirst());
  // A copy that has run for days keeps its lock.
  QFile lock(path);
  ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
  ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
  lock.close();
  SingleInstance second(dir.path());
  EXPECT_FALSE(second.isFirst());
}

// Whatever is left at the lock's or the socket's path, a start that finds
// nobody answering takes over.
TEST(SingleInstance, DamagedLockOrSocketDoesNotLockTheUserOut) {
  // Each case gets the lock path and the socket path inside a fresh folder and leaves something
  // there before any guard starts.
  const struct {
    const char* what;
    std::function<void(const QString& lock, const QString& socket)> plant;
  } cases[] = {
      {"empty lock file", [](const QString& lock, const QString&) { QFile f(lock); f.open(QIODevice::WriteOnly); }},
      {"garbled lock file",
       [](const QString& lock, const QString&) {
         QFile f(lock);
         f.open(QIODevice::WriteOnly);
         // The bytes are written as given; the case only needs a first line that is not a plain
         // process number.
         f.write("\xff\xfe garbage\n-12\n\0\n");
       }},
      {"dangling link at the lock's path",
       [](const QString& lock, const QString&) { QFile::link(lock + ".gone", lock); }},
      {"plain file at the socket's path",
       [](const QString&, const QString& socket) {
         // A regular file where the socket should be.
         QFile f(socket);
         f.open(QIODevice::WriteOnly);
         f.write("x");
       }},
      {"socket of a copy that died", [](const QString&, const QString& socket) {
         // A killed copy leaves its bound socket with nobody listening.
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         // The address is zero-filled, so copying the path without its terminating zero still
         // leaves a terminated string; the size check keeps room for that zero.
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const QByteArray path = QFile::encodeName(socket);
         ASSERT_LT(path.size(), static_cast<qsizetype>(sizeof address.sun_path));
         std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
         // Binding creates the socket file, and closing without listen leaves it with nobody to
         // accept.
         ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         ::close(fd);
       }},
  };
  // A new temporary folder per case keeps what one case plants from reaching the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    c.plant(dir.filePath("quillora.lock"), dir.filePath("quillora.socket"));
    {
      SingleInstance instance(dir.path());
      EXPECT_TRUE(instance.isFirst());
      EXPECT_EQ(LockOwner(dir.filePath("quillora.lock")), QCoreApplication::applicationPid());
      // Built while the first guard still lives, so it checks that the taken-over lock and socket
      // refuse again.
      SingleInstance second(dir.path());
      EXPECT_FALSE(second.isFirst()) << "the guard works again after the take-over";
    }
  }
}

// A folder the program did not make is never removed. At the lock's path it
// only costs the lock of simultaneous starts; at the socket's path nobody can
// listen, so no copy runs unguarded and the start says where the folder is.
TEST(SingleInstance, FoldersAtTheLockOrSocketPathAreLeftAlone) {
  // `first` is what isFirst() must report with a folder at that name: true at the lock's path,
  // false at the socket's.
  const struct {
    const char* name;
    bool first;
  } cases[] = {{"quillora.lock", true}, {"quillora.socket", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString inner = dir.filePath(QString::fromLatin1(c.name) + "/inner");
    ASSERT_TRUE(QDir().mkpath(inner));
    {
      SingleInstance instance(dir.path());
      EXPECT_EQ(instance.isFirst(), c.first);
      // socketInTheWay() must be empty when the guard is first and equal socketPath() when a
      // folder blocks the socket.
      EXPECT_EQ(instance.socketInTheWay(), c.first ? QString() : instance.socketPath());
      SingleInstance second(dir.path());
      EXPECT_FALSE(second.isFirst()) << "never two copies";
    }
    // Checked after both guards are gone, so neither construction nor destruction removed the
    // folder.
    EXPECT_TRUE(QFileInfo(inner).isDir()) << "the folder and what it holds stay";
  }
}

// Each case sets XDG_RUNTIME_DIR and checks which folder DefaultInstanceFolder() picks; only the
// private runtime folder is accepted, every other case falls back to the cache folder.
TEST(SingleInstance, FolderIsTheUsersOwnNeverASharedOne) {
  QTemporaryDir home;
  const QString runtime = home.filePath("runtime");
  const QString shared = home.filePath("shared");
  QDir().mkpath(runtime);
  QDir().mkpath(shared);
  // Mode 0700: owner only.
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // Mode 0777: readable and writable by others too.
  QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
  const QString cacheFolder = home.filePath("cache/quillora");
  const struct {
    const char* runtimeDir;  // nullptr: unset
    QString expected;
  } cases[] = {
      {"runtime", runtime},
      {nullptr, cacheFolder},
      {"shared", cacheFolder},        // writable by others
      {"missing", cacheFolder},
      {"relative/path", cacheFolder},
  };
  // Saved so the environment can be put back at the end.
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
  // Test mode is turned off so the XDG variables set here are the ones looked up.
  QStandardPaths::setTestModeEnabled(false);
  qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath("cache")));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.runtimeDir ? c.runtimeDir : "unset");
    if (!c.runtimeDir) {
      qunsetenv("XDG_RUNTIME_DIR");
    } else {
      const QString value = QString::fromLatin1(c.runtimeDir);
      // Values with a slash are used as they stand, so "relative/path" stays relative; others
      // become folders under `home`, and "missing" names one never created.
      qputenv("XDG_RUNTIME_DIR", QFile::encodeName(value.contains('/') ? value : home.filePath(value)));
    }
    EXPECT_EQ(DefaultInstanceFolder(), c.expected);
    if (c.expected == cacheFolder) {
      // The fallback folder must carry no read or write bits for group or others.
      EXPECT_EQ(QFileInfo(cacheFolder).permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther |
                                                          QFileDevice::ReadGroup | QFileDevice::ReadOther),
                QFileDevice::Permissions());
    }
  }
  qputenv("XDG_RUNTIME_DIR", savedRuntime);
  if (savedCache.isEmpty()) qunsetenv("XDG_CACHE_HOME"); else qputenv("XDG_CACHE_HOME", savedCache);
}

// Cases: "--" makes "--help" the file, help wins over a file and over an earlier --version,
// version wins over a file, and an unknown option, a second file or an empty argument is an error.
TEST(CommandLineTest, ArgumentsAreReadAsDocumented) {
  using A = CommandLine::Action;
  const struct {
    QStringList arguments;
    A action;
    QString file;
  } cases[] = {
      {{}, A::Run, {}},
      {{"ann.qlr"}, A::Run, "ann.qlr"},
      {{"--", "--help"}, A::Run, "--help"},
      {{"--help"}, A::Help, {}},
      {{"-h", "ann.qlr"}, A::Help, {}},
      {{"ann.qlr", "--version"}, A::Version, {}},
      {{"-v"}, A::Version, {}},
      {{"--version", "--help"}, A::Help, {}},
      {{"--frobnicate"}, A::Error, {}},
      {{"a.qlr", "b.qlr"}, A::Error, {}},
      {{""}, A::Error, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    // The program name is put in front as the first argument, as the real command line has it.
    const CommandLine line = ParseCommandLine(QStringList{"quillora"} + c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.file, c.file);
    // Error text is present exactly when the action is Error.
    EXPECT_EQ(line.error.isEmpty(), c.action != A::Error);
  }
}

class ActivateTest : public testing::WindowTest {};

// The fixture's file is handed over while the input window is up, as a later start would hand it.
TEST_F(ActivateTest, HandedFileOpensAsTheOpenCommandDoes) {
  nav->showInput();
  nav->activate(QStringLiteral(QUILLORA_FIXTURES_DIR "/saved/ann.qlr"));
  EXPECT_TRUE(seams.messages.empty()) << seams.messageTexts().join('|').toStdString();
  ASSERT_NE(nav->readingWindow(), nullptr);
  EXPECT_TRUE(nav->readingWindow()->isVisible()) << "the reading is shown";
  // The input window's absence is checked only after SettleDeletes().
  SettleDeletes();
  EXPECT_EQ(nav->inputWindow(), nullptr) << "the reading closed the input window";

  // A file the open command refuses, handed over while the reading is up,
  // gets its message and leaves the reading as the one window.
  QTemporaryDir dir;
  // A copy of the accepted file under a name without the .qlr ending, so only the name differs.
  QFile wrongName(dir.filePath("ann.txt"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLORA_FIXTURES_DIR "/saved/ann.qlr"), wrongName.fileName()));
  // One path that does not exist and one with the wrong ending; each must give exactly one message
  // and leave the reading window visible.
  for (const QString& refused : {dir.filePath("missing.qlr"), wrongName.fileName()}) {
    SCOPED_TRACE(refused.toStdString());
    seams.messages.clear();
    nav->activate(refused);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.startsWith(QStringLiteral("Please Check The File.")));
    SettleDeletes();
    EXPECT_EQ(nav->inputWindow(), nullptr);
    ASSERT_NE(nav->readingWindow(), nullptr);
    EXPECT_TRUE(nav->readingWindow()->isVisible());
  }

  // A readable file whose form the checks refuse (no name) needs mending:
  // the input window takes over from the reading, with the message.
  Reading nameless = nav->readingWindow()->reading();
  nameless.birth.Name.clear();
  const QString noName = dir.filePath("noname.qlr");
  {
    QFile file(noName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string bytes = SavedReadingBytes(nameless);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  seams.messages.clear();
  nav->activate(noName);
  EXPECT_EQ(seams.messageTexts(), QStringList{"Please Enter Name"});
  SettleDeletes();
  ASSERT_NE(nav->inputWindow(), nullptr);
  EXPECT_TRUE(nav->inputWindow()->isVisible());
  // The input window holds the handed file's data, shown here by the city field.
  EXPECT_EQ(nav->inputWindow()->txtMCity->text(), QString::fromStdString(nameless.birth.City));
  EXPECT_EQ(nav->readingWindow(), nullptr) << "one window to work in";
}

// Starts the built program as separate processes in a private home, runtime, config and cache
// folder; every process started is kept in `started` and killed and freed in TearDown.
class ProgramProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    // The runtime folder must belong to the user alone, or Qt will not use it.
    runtime = home.filePath("runtime");
    ASSERT_TRUE(QDir().mkpath(runtime));
    // Mode 0700, the only mode the comment above says Qt will use.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  void TearDown() override {
    // Processes still running are killed and given up to five seconds before their QProcess is
    // freed.
    for (QProcess* p : started) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
      delete p;
    }
  }

  // `environment`: extra "NAME=value" settings for this start.
  QProcess* Start(const QStringList& arguments = {}, const QString& workingFolder = {},
                  const QStringList& environment = {}) {
    // Each start inherits this test's environment with the folders pointed at `home`, and the
    // offscreen platform so no display is needed.
    auto* p = new QProcess;
    if (!workingFolder.isEmpty()) p->setWorkingDirectory(workingFolder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Inherited desktop tokens are removed, so only `environment` can supply them.
    env.remove("XDG_ACTIVATION_TOKEN");
    env.remove("DESKTOP_STARTUP_ID");
    // Splits at the first '=': "A=b=c" sets A to "b=c".
    for (const QString& setting : environment) env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(QUILLORA_PROGRAM), arguments);
    started.push_back(p);
    // EXPECT rather than ASSERT, since this function must return the process.
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
  }

  // The lock sits in the runtime folder the started programs are given.
  QString LockPath() const { return QDir(runtime).filePath("quillora.lock"); }

  // Waits until `p` holds the lock, or gives up after ten seconds.
  bool HoldsLock(QProcess* p) {
    // 100 tries of 100 ms make the ten seconds; an ended process stops the wait early.
    for (int i = 0; i < 100; ++i) {
      if (LockOwner(LockPath()) == p->processId()) return true;
      if (p->state() == QProcess::NotRunning) return false;
      QThread::msleep(100);
    }
    return false;
  }

  // A second copy must end within 20 seconds by a normal exit with code 0 and say so on standard
  // error.
  static void ExpectEndsAsSecondCopy(QProcess* p) {
    ASSERT_TRUE(p->waitForFinished(20000)) << "a second copy must end by itself";
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_TRUE(p->readAllStandardError().contains("Quillora: Application is already running"));
  }

  QTemporaryDir home;
  QString runtime;
  std::vector<QProcess*> started;
};

TEST_F(ProgramProcess, SecondCopyEndsWhileTheFirstRunsOn) {
  QProcess* first = Start();
  // The second start begins only once the first holds the lock, so their order is fixed.
  ASSERT_TRUE(HoldsLock(first));
  QProcess* second = Start();
  ExpectEndsAsSecondCopy(second);
  EXPECT_EQ(first->state(), QProcess::Running);
  EXPECT_EQ(LockOwner(LockPath()), first->processId()) << "the first copy keeps its lock";
}

TEST_F(ProgramProcess, SecondCopyEndsWhenTheLockIsHeldHere) {
  // This test holds the lock in the runtime folder, so the started program must see another copy
  // already running.
  SingleInstance holder(runtime);
  ASSERT_TRUE(holder.isFirst());
  ExpectEndsAsSecondCopy(Start());
}

TEST_F(ProgramProcess, CrashedCopyDoesNotBlockTheNextStart) {
  QProcess* crashed = Start();
  ASSERT_TRUE(HoldsLock(crashed));
  // Killed without a chance to clean up, so the lock file stays.
  crashed->kill();  // SIGKILL: the lock file stays behind
  ASSERT_TRUE(crashed->waitForFinished(5000));
  ASSERT_TRUE(QFileInfo::exists(LockPath()));

  QProcess* next = Start();
  EXPECT_TRUE(HoldsLock(next));
  // The start must still be running after 1.5 seconds.
  EXPECT_FALSE(next->waitForFinished(1500)) << "the next copy must keep running";
}

TEST_F(ProgramProcess, CorruptLockDoesNotBlockTheStart) {
  QFile lock(LockPath());
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.write("garbage");
  lock.close();
  QProcess* p = Start();
  EXPECT_TRUE(HoldsLock(p));
  // Standard error is printed if the start ended early.
  EXPECT_FALSE(p->waitForFinished(1500)) << p->readAllStandardError().toStdString();
}

// The running copy (here this test) gets the file, as an absolute path, and
// the later start ends quietly.
TEST_F(ProgramProcess, LaterStartHandsItsFileToTheRunningCopy) {
  // This test acts as the running copy; the one-argument slot takes only the file from
  // activationRequested.
  SingleInstance running(runtime);
  ASSERT_TRUE(running.isFirst());
  QStringList requests;
  QObject::connect(&running, &SingleInstance::activationRequested, [&](const QString& f) { requests << f; });

  // The file is given relative to the fixtures folder, used as the working folder; the request
  // must arrive as an absolute path.
  QProcess* withFile = Start({"saved/ann.qlr"}, QStringLiteral(QUILLORA_FIXTURES_DIR));
  QProcess* withoutFile = Start();
  // This test is the running copy: it must keep answering while they end.
  for (QProcess* p : {withFile, withoutFile}) {
    // Up to 400 waits of 50 ms; QTest::qWait processes events, so `running` can take the
    // connections meanwhile.
    for (int i = 0; i < 400 && p->state() != QProcess::NotRunning; ++i) QTest::qWait(50);
    ASSERT_EQ(p->state(), QProcess::NotRunning) << "a later start must end by itself";
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
  }
  // Only the start without a file reports that a copy is already running.
  EXPECT_FALSE(withFile->readAllStandardError().contains("already running"));
  EXPECT_TRUE(withoutFile->readAllStandardError().contains("Quillora: Application is already running"));
  // The two requests may come in either order; sorting puts the empty one first.
  requests.sort();
  EXPECT_EQ(requests, QStringList({"", QStringLiteral(QUILLORA_FIXTURES_DIR "/saved/ann.qlr")}));
}

// The desktop's token for a later start goes to the running copy with the
// file, so that copy may come to the front and the launch feedback ends.
TEST_F(ProgramProcess, LaterStartHandsOverItsActivationToken) {
  // The two-argument slot collects only the token sent with each request.
  SingleInstance running(runtime);
  ASSERT_TRUE(running.isFirst());
  QStringList tokens;
  QObject::connect(&running, &SingleInstance::activationRequested,
                   [&](const QString&, const QString& token) { tokens << token; });
  const struct {
    QStringList environment;
    const char* token;
  } cases[] = {
      {{"XDG_ACTIVATION_TOKEN=wayland-token-1"}, "wayland-token-1"},
      {{"DESKTOP_STARTUP_ID=kde-launch_TIME12345"}, "kde-launch_TIME12345"},
      {{"XDG_ACTIVATION_TOKEN=wayland-token-2", "DESKTOP_STARTUP_ID=x11-id"}, "wayland-token-2"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    tokens.clear();
    QProcess* p = Start({"saved/ann.qlr"}, QStringLiteral(QUILLORA_FIXTURES_DIR), c.environment);
    for (int i = 0; i < 400 && p->state() != QProcess::NotRunning; ++i) QTest::qWait(50);
    ASSERT_EQ(p->state(), QProcess::NotRunning);
    EXPECT_EQ(p->exitCode(), 0);
    // The request may arrive after the start has ended, so up to two more seconds are waited for
    // it.
    for (int i = 0; i < 40 && tokens.isEmpty(); ++i) QTest::qWait(50);
    EXPECT_EQ(tokens, QStringList{QString::fromLatin1(c.token)});
  }
}

// A folder at the socket path must stop every start with exit code 1 and its path on standard
// error; a second start shows the first did not remove it.
TEST_F(ProgramProcess, FolderAtTheSocketPathStopsEveryStartWithItsPlace) {
  const QString socket = QDir(runtime).filePath("quillora.socket");
  ASSERT_TRUE(QDir().mkpath(socket));
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    QProcess* p = Start();
    ASSERT_TRUE(p->waitForFinished(20000)) << "the start must end by itself";
    EXPECT_EQ(p->exitCode(), 1);
    EXPECT_TRUE(p->readAllStandardError().contains(QFile::encodeName(socket)));
  }
  EXPECT_TRUE(QFileInfo(socket).isDir());
}

// Qt takes its own options out wherever they stand; the rest is the file.
TEST_F(ProgramProcess, QtOptionsAreTakenBeforeAndAfterTheFile) {
  // Each case puts Qt options before, after or around the file; the request must still carry only
  // the file, as an absolute path.
  SingleInstance running(runtime);
  ASSERT_TRUE(running.isFirst());
  QStringList requests;
  QObject::connect(&running, &SingleInstance::activationRequested, [&](const QString& f) { requests << f; });
  const QStringList cases[] = {
      {"-platform", "offscreen", "saved/ann.qlr"},
      {"saved/ann.qlr", "-style", "fusion", "-reverse"},
      {"-reverse", "saved/ann.qlr", "-platform", "offscreen"},
  };
  for (const QStringList& arguments : cases) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    requests.clear();
    QProcess* p = Start(arguments, QStringLiteral(QUILLORA_FIXTURES_DIR));
    for (int i = 0; i < 400 && p->state() != QProcess::NotRunning; ++i) QTest::qWait(50);
    ASSERT_EQ(p->state(), QProcess::NotRunning);
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    EXPECT_EQ(requests, QStringList{QStringLiteral(QUILLORA_FIXTURES_DIR "/saved/ann.qlr")});
  }
}

// --help and --version never reach the window system: they work with no display.
TEST_F(ProgramProcess, HelpAndVersionPrintAndEnd) {
  // Help and version end with 0 and their text on standard output; bad arguments end with 2, empty
  // standard output and a hint on standard error.
  const struct {
    QStringList arguments;
    const char* output;
    int status;
  } cases[] = {
      {{"--version"}, "quillora " QUILLORA_VERSION "\n", 0},
      {{"-v"}, "quillora " QUILLORA_VERSION "\n", 0},
      {{"--help"}, "Usage: quillora [FILE.qlr]", 0},
      {{"--nonsense"}, "", 2},
      {{"-platform", "offscreen", "-nonsense"}, "", 2},
      {{"-platform", "offscreen", "a.qlr", "b.qlr"}, "", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime);
    // Successful cases ask for xcb with no display at all, so reaching the window system would
    // fail the start; the other cases use offscreen.
    env.insert("QT_QPA_PLATFORM", c.status == 0 ? "xcb" : "offscreen");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUILLORA_PROGRAM), c.arguments);
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), c.status);
    const QByteArray out = p.readAllStandardOutput();
    if (c.status == 0) {
      EXPECT_TRUE(out.startsWith(c.output)) << out.toStdString();
    } else {
      EXPECT_TRUE(out.isEmpty());
      EXPECT_TRUE(p.readAllStandardError().contains("Try 'quillora --help'"));
    }
    // No socket in the runtime folder shows that no copy of the program started.
    EXPECT_FALSE(QFileInfo::exists(QDir(runtime).filePath("quillora.socket"))) << "no copy was started";
  }
}

}  // namespace
}  // namespace quillora
