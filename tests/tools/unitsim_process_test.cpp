// The simulated unit as the end-to-end tests and the demo use it: a separate process,
// driven over its web pages, its command session and the search port.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtEndian>
#include <csignal>

#include "tools/unitsim/PageCharset.h"

namespace {

// Every simulator these tests start serves pages on this one port; they differ only by loopback
// address, which http() connects to.
constexpr quint16 kWebPort = 28080;

// One unitsim process; stopped with SIGTERM at the end of the test.
class SimProcess {
  public:
    // A process still running here is killed outright, not signalled, so tests wanting a clean
    // shutdown call stop().
    ~SimProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(2000);
        }
    }

    bool start(QStringList args) {
        args << "--web-port" << QString::number(kWebPort);
        process_.start(UNITSIM_PATH, args);
        if (!process_.waitForStarted(5000)) return false;
        // Ready means the readiness line with its newline appeared on standard output within 5 s.
        return waitForOutput("unitsim ready\n");
    }

    bool waitForOutput(const QByteArray& text, int ms = 5000) {
        QDeadlineTimer deadline(ms);
        // out_ is never cleared, so text found by an earlier wait also satisfies a later one.
        while (!out_.contains(text)) {
            // An exited process ends the wait at once, since no more output can come.
            if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) return false;
            process_.waitForReadyRead(50);
            out_ += process_.readAllStandardOutput();
        }
        return true;
    }

    // Sends the signal and returns the exit code (-1 when it did not end).
    int stop(int signalNumber = SIGTERM) {
        ::kill(static_cast<pid_t>(process_.processId()), signalNumber);
        // The signal goes straight to the child's pid; dying of the signal instead of exiting
        // counts as -1, so QuitsCleanlyOnSignals passes only when the simulator exits normally
        // with code 0 after each signal.
        if (!process_.waitForFinished(5000)) return -1;
        out_ += process_.readAllStandardOutput();
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

    QProcess& process() { return process_; }
    const QByteArray& output() const { return out_; }

  private:
    QProcess process_;
    QByteArray out_;
};

// A failed connection or a reply with no blank line after its head leaves status 0 and every field
// empty.
struct Reply {
    int status = 0;
    QByteArray head;
    QByteArray body;
    QString text;  // body decoded from Shift_JIS
};

// Pass an empty login to send no Authorization header, as the index request and the first refused
// maintenance request do.
Reply http(const QString& address, const QByteArray& method, const QByteArray& path,
           const QByteArray& body = {}, const QByteArray& login = "root:root") {
    QTcpSocket socket;
    socket.connectToHost(address, kWebPort);
    if (!socket.waitForConnected(2000)) return {};
    QByteArray request = method + ' ' + path + " HTTP/1.1\r\nHost: " + address.toLatin1() + "\r\n";
    if (!login.isEmpty()) request += "Authorization: Basic " + login.toBase64() + "\r\n";
    if (method == "POST")
        request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\n";
    socket.write(request + "\r\n" + body);
    QByteArray all;
    QDeadlineTimer deadline(3000);
    // The read ends when the server closes; a server that keeps the connection open costs the full
    // 3 s.
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(100);
        all += socket.readAll();
    }
    all += socket.readAll();
    Reply r;
    const qsizetype split = all.indexOf("\r\n\r\n");
    if (split < 0) return r;
    r.head = all.left(split);
    r.body = all.mid(split + 4);
    // The three characters after the nine-character "HTTP/1.1 " prefix: "HTTP/1.1 401
    // Unauthorized" gives 401.
    r.status = r.head.mid(9, 3).toInt();
    // Decoded as CP932 whatever charset the head names, so the UTF-8 case checks raw body bytes.
    r.text = unitsim::fromCp932(r.body);
    return r;
}

// The tool's marker test: the lower-cased page holds a double quote, "display", "block"
// and the text, in this order.
bool shows(const QString& page, const QString& text) {
    // With no anchors and DotMatchesEverything, any double quote anywhere before a later
    // "display", then "block", then the text matches, across lines; the text is not lowered, so it
    // must be lower case, as both markers are.
    const QRegularExpression re("\".*display.*block.*" + QRegularExpression::escape(text),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(page.toLower()).hasMatch();
}

const QString kStarted = "command task起動操作終了";
const QString kStopped = "command task停止操作終了";

// A command-session client that reads what the unit streams.
class SessionClient {
  public:
    bool open(const QString& address) {
        // The command session listens on this fixed port at each unit's address.
        socket_.connectToHost(address, 9998);
        return socket_.waitForConnected(2000);
    }
    // Reads until `lines` CR LF lines arrived, the unit closed, or ms passed.
    QList<QByteArray> readLines(int lines, int ms = 3000) {
        QDeadlineTimer deadline(ms);
        // The count includes complete lines left in the buffer by an earlier call, which come out
        // first.
        while (buffer_.count("\r\n") < lines && !deadline.hasExpired()) {
            if (socket_.state() != QAbstractSocket::ConnectedState) break;
            socket_.waitForReadyRead(50);
            buffer_ += socket_.readAll();
        }
        buffer_ += socket_.readAll();
        QList<QByteArray> out;
        qsizetype end;
        // At most `lines` lines are returned; extra lines and a partial tail stay buffered for the
        // next call, and a timeout yields fewer or none.
        while (out.size() < lines && (end = buffer_.indexOf("\r\n")) >= 0) {
            out << buffer_.left(end);
            buffer_.remove(0, end + 2);
        }
        return out;
    }
    void send(const QByteArray& line) {
        socket_.write(line + "\r\n");
        socket_.flush();
    }
    bool closedByUnit(int ms = 3000) {
        QDeadlineTimer deadline(ms);
        // Data that arrives while waiting for the close stays buffered for later reads.
        while (socket_.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
            socket_.waitForReadyRead(50);
            buffer_ += socket_.readAll();
        }
        return socket_.state() != QAbstractSocket::ConnectedState;
    }

  private:
    QTcpSocket socket_;
    QByteArray buffer_;
};

TEST(UnitsimProcess, QuitsCleanlyOnSignals) {
    for (const int sig : {SIGINT, SIGTERM}) {
        SimProcess sim;
        ASSERT_TRUE(sim.start({"--analog", "127.61.0.1"})) << sim.output().constData();
        EXPECT_EQ(sim.stop(sig), 0) << sig;
        EXPECT_TRUE(sim.output().contains("unitsim stopped")) << sig;
    }
}

TEST(UnitsimProcess, AddressInUseIsAnError) {
    SimProcess first;
    ASSERT_TRUE(first.start({"--analog", "127.61.0.2", "--no-search"}));
    // It asks for the address and web port the first one holds and must exit within 5 s with code
    // 1, an error and no readiness line.
    QProcess second;
    second.start(UNITSIM_PATH, {"--analog", "127.61.0.2", "--no-search", "--web-port",
                                QString::number(kWebPort)});
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(second.readAllStandardError().contains("cannot listen"));
    EXPECT_FALSE(second.readAllStandardOutput().contains("unitsim ready"));
}

TEST(UnitsimProcess, AnalogConnectAndDisconnectThroughThePages) {
    SimProcess sim;
    // The root password guards the pages; the session password is the one LOGIN sends and the
    // maintenance page shows.
    ASSERT_TRUE(sim.start({"--analog", "127.61.0.3", "--root-password", "secret",
                           "--session-password", "pw9", "--rate", "50"}));
    const QString a = "127.61.0.3";

    const Reply index = http(a, "GET", "/index.htm", {}, {});
    EXPECT_EQ(index.status, 200);
    EXPECT_TRUE(index.text.contains("href=\"/maint/mainte.htm\""));

    // The maintenance page asks for the root login and refuses a wrong one.
    for (const QByteArray& login :
         {QByteArray(), QByteArray("root:root"), QByteArray("admin:secret")}) {
        // No credentials, the default root password and a wrong user with the right password each
        // get 401 with a Basic challenge.
        const Reply refused = http(a, "GET", "/maint/mainte.htm", {}, login);
        EXPECT_EQ(refused.status, 401) << login.constData();
        EXPECT_TRUE(refused.head.contains("WWW-Authenticate: Basic realm=")) << login.constData();
    }
    Reply maint = http(a, "GET", "/maint/mainte.htm", {}, "root:secret");
    ASSERT_EQ(maint.status, 200);
    EXPECT_FALSE(shows(maint.text, kStarted));
    EXPECT_TRUE(shows(maint.text, kStopped));
    EXPECT_TRUE(maint.text.contains("name=\"unitnm\" value=\"KVX-A003\""));
    EXPECT_TRUE(maint.text.contains("name=\"rootpas\" value=\"pw9\""));

    // The session greets at once but streams nothing while the tasks are stopped.
    SessionClient session;
    ASSERT_TRUE(session.open(a));
    // The greeting comes before any login; after LOGIN nothing follows for 400 ms while the tasks
    // are stopped.
    EXPECT_EQ(session.readLines(1), QList<QByteArray>{"Korvex command session ready"});
    session.send("LOGIN root pw9");
    EXPECT_TRUE(session.readLines(1, 400).isEmpty());

    // Posting task_cmnds toggles the command task, here to started, which the returned page shows.
    maint = http(a, "POST", "/maint/mainte.htm", "task_cmnds=CMNDS", "root:secret");
    EXPECT_TRUE(shows(maint.text, kStarted));
    EXPECT_FALSE(shows(maint.text, kStopped));
    // The command task alone streams nothing; ADCon on the monitor page is needed too.
    EXPECT_TRUE(session.readLines(1, 400).isEmpty()) << "A/D task still stopped";

    const Reply monitor = http(a, "GET", "/protect/kvxmonitor.htm", {}, "root:secret");
    EXPECT_TRUE(monitor.text.contains("value=\"ADCon\""));
    EXPECT_TRUE(monitor.text.contains("value=\"ADCoff\""));
    http(a, "POST", "/protect/kvxmonitor.htm", "adc=ADCon", "root:secret");
    // The first three lines alternate channel 0, channel 1, channel 0, with channel 0 going from 0
    // to 10.
    const auto lines = session.readLines(4);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("ch.0,val(0) (0.00 mA),<"));
    EXPECT_TRUE(lines[1].startsWith("ch.1,val(1000) (10.00 V),<"));
    EXPECT_TRUE(lines[2].startsWith("ch.0,val(10) (0.10 mA),<"));
    session.send("NOOP");
    // Two more lines after NOOP show the session stays open and streaming.
    EXPECT_EQ(session.readLines(2).size(), 2) << "NOOP keeps the session";

    maint = http(a, "POST", "/maint/mainte.htm", "task_cmnds=CMNDS", "root:secret");
    EXPECT_TRUE(shows(maint.text, kStopped));
    EXPECT_FALSE(shows(maint.text, kStarted));
    http(a, "POST", "/kvxmonitor.htm", "adc=ADCoff", "root:secret");
    // The A/D stop must be logged within 5 s; the login and NOOP lines were logged earlier into
    // the same accumulated output.
    ASSERT_TRUE(sim.waitForOutput("127.61.0.3 task adc stopped"));
    EXPECT_TRUE(sim.output().contains("127.61.0.3 session login ok"));
    EXPECT_TRUE(sim.output().contains("127.61.0.3 session NOOP"));
}

TEST(UnitsimProcess, PageVariants) {
    // Each row is a variant (nullptr runs without --variant) and whether the index link, unit name
    // field, rootpas field and ADCon button on each monitor path appear.
    const struct {
        const char* variant;
        bool maintLink, unitName, rootPassword, adcFirst, adcSecond;
    } cases[] = {
        {nullptr, true, true, true, true, true},
        {"no-maint-link", false, true, true, true, true},
        {"no-unitnm", true, false, true, true, true},
        {"no-rootpas", true, true, false, true, true},
        {"adc-second-page", true, true, true, false, true},
        {"no-adc", true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SimProcess sim;
        QStringList args{"--analog", "127.61.0.4", "--no-search"};
        if (c.variant) args << "--variant" << c.variant;
        ASSERT_TRUE(sim.start(args)) << (c.variant ? c.variant : "default");
        const char* name = c.variant ? c.variant : "default";
        const QString a = "127.61.0.4";
        EXPECT_EQ(http(a, "GET", "/index.htm").text.contains("/maint/mainte.htm"), c.maintLink)
            << name;
        const QString maint = http(a, "GET", "/maint/mainte.htm").text;
        EXPECT_TRUE(maint.contains("value=\"CMNDS\"")) << name;
        EXPECT_EQ(maint.contains("name=\"unitnm\""), c.unitName) << name;
        EXPECT_EQ(maint.contains("name=\"rootpas\""), c.rootPassword) << name;
        // adc-second-page moves the ADCon button from the protected monitor path to the other one;
        // no-adc removes it from both.
        EXPECT_EQ(http(a, "GET", "/protect/kvxmonitor.htm").text.contains("value=\"ADCon\""),
                  c.adcFirst)
            << name;
        EXPECT_EQ(http(a, "GET", "/kvxmonitor.htm").text.contains("value=\"ADCon\""), c.adcSecond)
            << name;
        EXPECT_EQ(sim.stop(), 0) << name;
    }
}

TEST(UnitsimProcess, TaskVariants) {
    const struct {
        const char* variant;
        bool runningAtFirst;
        bool runningAfterClick;
    } cases[] = {
        {"already-running", true, false},
        {"task-never-starts", false, false},
        {"task-never-stops", false, true},
    };
    for (const auto& c : cases) {
        SimProcess sim;
        ASSERT_TRUE(sim.start({"--counter", "127.61.0.5", "--no-search", "--variant", c.variant}));
        const QString a = "127.61.0.5";
        QString page = http(a, "GET", "/maint/mainte.htm").text;
        // already-running starts with both tasks running; the other two variants start with
        // neither.
        EXPECT_EQ(page.contains("<!--cmnds_is_running-->"), c.runningAtFirst) << c.variant;
        EXPECT_EQ(page.contains("<!--stream_is_running-->"), c.runningAtFirst) << c.variant;
        // One task_cmnds post: already-running stops, task-never-starts stays stopped and
        // task-never-stops starts, yet some command marker is always shown.
        page = http(a, "POST", "/maint/mainte.htm", "task_cmnds=CMNDS").text;
        EXPECT_EQ(page.contains("<!--cmnds_is_running-->"), c.runningAfterClick) << c.variant;
        EXPECT_TRUE(page.contains("<!--cmnds_is_")) << c.variant;
        EXPECT_EQ(sim.stop(), 0) << c.variant;
    }
}

TEST(UnitsimProcess, CounterPagesAndFrames) {
    SimProcess sim;
    // Work days, hours and a fixed clock make the system page and frame time exactly checkable.
    ASSERT_TRUE(sim.start({"--counter", "127.61.0.6", "--no-search", "--rate", "50", "--work-days",
                           "Mon,Fri", "--work-start", "07:30", "--work-end", "16:45", "--clock",
                           "2015-01-31T08:45:10"}));
    const QString a = "127.61.0.6";
    QString maint = http(a, "GET", "/maint/mainte.htm").text;
    EXPECT_TRUE(maint.contains("<!--cmnds_is_stopped-->"));
    EXPECT_TRUE(maint.contains("value=\"STREAM\""));
    maint = http(a, "POST", "/maint/mainte.htm", "task_stream=STREAM").text;
    EXPECT_TRUE(maint.contains("<!--stream_is_running-->"));
    EXPECT_FALSE(maint.contains("<!--cmnds_is_running-->"));
    maint = http(a, "POST", "/maint/mainte.htm", "task_cmnds=CMNDS").text;
    EXPECT_TRUE(maint.contains("<!--cmnds_is_running-->"));

    const QString sys = http(a, "GET", "/syspara/syspara.htm").text;
    EXPECT_TRUE(sys.contains("id=\"id_radio_work_schedule_1\" value=\"1\" checked>"));
    EXPECT_FALSE(sys.contains("id=\"id_radio_work_schedule_0\" value=\"0\" checked>"));
    for (const char* field :
         {"name=\"work_start_h\" value=\"07\"", "name=\"work_start_m\" value=\"30\"",
          "name=\"work_end_h\" value=\"16\"", "name=\"work_end_m\" value=\"45\""})
        EXPECT_TRUE(sys.contains(field)) << field;
    // Collects in page order the days whose value-1 checkbox is checked; only the --work-days days
    // may appear.
    const QRegularExpression checkedDay("name=\"work_week_(\\w+)\" value=\"1\" checked");
    QStringList days;
    for (const auto& m : checkedDay.globalMatch(sys)) days << m.captured(1);
    EXPECT_EQ(days, (QStringList{"Mon", "Fri"}));

    SessionClient session;
    ASSERT_TRUE(session.open(a));
    // Read without LOGIN; only the second line is checked, as the counter frame.
    const auto lines = session.readLines(3);
    ASSERT_EQ(lines.size(), 3);
    // The Time field is the --clock value in two-digit-year form with a weekday.
    EXPECT_EQ(lines[1],
              "[[No=1,Ch=0,Total=2,Count=2,Coef=1,Time=<15/01/31(Sat)08:45:10>,Period=1]]");
}

TEST(UnitsimProcess, PagesInEitherCharset) {
    const QString title = "機器保守設定";
    for (const bool utf8 : {false, true}) {
        SimProcess sim;
        QStringList args{"--analog", "127.61.0.7", "--no-search"};
        if (utf8)
            args << "--charset"
                 << "utf-8";
        ASSERT_TRUE(sim.start(args));
        const Reply r = http("127.61.0.7", "GET", "/maint/mainte.htm");
        const QByteArray charset = utf8 ? "UTF-8" : "Shift_JIS";
        EXPECT_TRUE(r.head.contains("Content-Type: text/html; charset=" + charset)) << utf8;
        EXPECT_TRUE(r.body.contains("content=\"text/html; charset=" + charset + "\"")) << utf8;
        // Checked as raw bytes in the expected encoding, since Reply::text always decodes CP932.
        EXPECT_TRUE(r.body.contains(utf8 ? title.toUtf8() : unitsim::toCp932(title))) << utf8;
    }
}

TEST(UnitsimProcess, WrongLoginClosesTheSession) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--analog", "127.61.0.8", "--no-search", "--session-password", "good"}));
    SessionClient session;
    ASSERT_TRUE(session.open("127.61.0.8"));
    ASSERT_EQ(session.readLines(1).size(), 1);
    session.send("LOGIN root pqzx");
    // A wrong session password makes the unit close the connection within 3 s.
    EXPECT_TRUE(session.closedByUnit());
    EXPECT_TRUE(sim.waitForOutput("session login refused"));
}

TEST(UnitsimProcess, RequireLoginHoldsTheStream) {
    SimProcess sim;
    // An empty --greeting turns the greeting off and already-running would stream at once, so any
    // line before LOGIN means the stream was not held.
    ASSERT_TRUE(sim.start({"--analog", "127.61.0.9", "--no-search", "--require-login", "--variant",
                           "already-running", "--greeting", "", "--rate", "50"}));
    SessionClient session;
    ASSERT_TRUE(session.open("127.61.0.9"));
    EXPECT_TRUE(session.readLines(1, 400).isEmpty()) << "no greeting, no samples before login";
    session.send("LOGIN root kvx1");
    EXPECT_EQ(session.readLines(2).size(), 2);
}

TEST(UnitsimProcess, SequenceDropAndChunks) {
    QTemporaryDir dir;
    QFile file(dir.filePath("seq.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ch.0,v(1),<a>\r\nch.1,v(2),<b>\r\nch.0,v(3),<c>\r\n");
    file.close();
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--analog", "127.61.0.10", "--no-search", "--variant", "already-running",
                           "--sequence", file.fileName(), "--drop-after", "4", "--chunk", "5",
                           "--greeting", "", "--rate", "50"}));
    // Each session gets four lines and is then closed; the next one goes on with the sequence.
    SessionClient first;
    ASSERT_TRUE(first.open("127.61.0.10"));
    // Asking for five lines ends on the unit's close after four; the fourth is the first sequence
    // line again, as the sequence repeats.
    EXPECT_EQ(first.readLines(5), (QList<QByteArray>{"ch.0,v(1),<a>", "ch.1,v(2),<b>",
                                                     "ch.0,v(3),<c>", "ch.0,v(1),<a>"}));
    EXPECT_TRUE(first.closedByUnit());
    SessionClient second;
    ASSERT_TRUE(second.open("127.61.0.10"));
    // A new session resumes where the dropped one stopped, at the sequence's second line.
    EXPECT_EQ(second.readLines(2), (QList<QByteArray>{"ch.1,v(2),<b>", "ch.0,v(3),<c>"}));
}

TEST(UnitsimProcess, HungPagesNeverAnswer) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--analog", "127.61.0.11", "--no-search", "--variant", "hang"}));
    QTcpSocket socket;
    socket.connectToHost("127.61.0.11", kWebPort);
    ASSERT_TRUE(socket.waitForConnected(2000));
    socket.write("GET /index.htm HTTP/1.1\r\nHost: x\r\n\r\n");
    // No byte may come within 700 ms, yet the unit must keep the connection open.
    EXPECT_FALSE(socket.waitForReadyRead(700));
    EXPECT_EQ(socket.state(), QAbstractSocket::ConnectedState);
}

TEST(UnitsimProcess, SearchAnswersOncePerUnit) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--analog", "127.61.0.12", "--counter", "127.61.0.13"}));
    QUdpSocket socket;
    ASSERT_TRUE(socket.bind(QHostAddress::LocalHost, 0));
    const QByteArray request = QByteArray::fromHex("003E01FFFFFF01515457FFFFFFFF");
    // Sent to the loopback broadcast address on the search port; all 14 bytes must go out.
    ASSERT_EQ(socket.writeDatagram(request, QHostAddress("127.255.255.255"), 30719), 14);

    QMap<QString, QByteArray> answers;  // other simulators may answer too; keep ours
    QDeadlineTimer deadline(1500);
    while (!deadline.hasExpired() && answers.size() < 2) {
        socket.waitForReadyRead(50);
        while (socket.hasPendingDatagrams()) {
            QByteArray d(static_cast<int>(socket.pendingDatagramSize()), '\0');
            socket.readDatagram(d.data(), d.size());
            // Bytes 6 to 9, read big-endian, give the answering unit's IPv4 address.
            const QString ip = QHostAddress(qFromBigEndian<quint32>(d.constData() + 6)).toString();
            // The prefix keeps both units of this simulator; a second answer from an address
            // already kept fails the test.
            if (ip.startsWith("127.61.0.1")) {
                EXPECT_FALSE(answers.contains(ip)) << "second answer from " << ip.toStdString();
                answers.insert(ip, d);
            }
        }
    }
    // QMap keys come back sorted, so the list is in address order.
    ASSERT_EQ(answers.keys(), (QStringList{"127.61.0.12", "127.61.0.13"}));
    // The analog and counter units must differ in the four bytes at offset 17; the counter's
    // answer carries fixed text at offset 23.
    EXPECT_EQ(answers["127.61.0.12"].mid(17, 4).toHex(), "02010014");
    EXPECT_EQ(answers["127.61.0.13"].mid(17, 4).toHex(), "02010018");
    EXPECT_EQ(answers["127.61.0.13"].mid(23, 8), "KVX-C013");
}

}  // namespace

namespace {

TEST(UnitsimProcess, ControlPortSteersTheUnits) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--analog", "127.61.0.14", "--counter", "127.61.0.15", "--no-search",
                           "--control-port", "28999", "--rate", "50"}));
    SessionClient session;
    ASSERT_TRUE(session.open("127.61.0.14"));
    ASSERT_EQ(session.readLines(1).size(), 1);  // greeting

    QTcpSocket control;
    control.connectToHost(QHostAddress::LocalHost, 28999);
    ASSERT_TRUE(control.waitForConnected(2000));
    // Reads until the reply ends in ok, starts with error, or 2 s pass.
    auto ask = [&control](const QByteArray& line) {
        control.write(line + "\n");
        QByteArray reply;
        QDeadlineTimer deadline(2000);
        while (!reply.endsWith("ok\n") && !reply.startsWith("error") && !deadline.hasExpired()) {
            control.waitForReadyRead(50);
            reply += control.readAll();
        }
        return reply;
    };
    // start runs the unit's tasks, so samples reach the session already open.
    EXPECT_EQ(ask("start 127.61.0.14"), "ok\n");
    EXPECT_EQ(session.readLines(2).size(), 2) << "samples once the tasks run";
    // state lists each unit with its kind, task flags and open session count, then ok; the counter
    // was never started.
    EXPECT_EQ(ask("state"),
              "127.61.0.14 analog command=1 adc=1 sessions=1\n"
              "127.61.0.15 counter command=0 stream=0 sessions=0\nok\n");
    // drop makes the unit close its sessions, which the open session sees.
    EXPECT_EQ(ask("drop 127.61.0.14"), "ok\n");
    EXPECT_TRUE(session.closedByUnit());
    // An address no unit has gets an error reply.
    EXPECT_TRUE(ask("state 127.9.9.9").startsWith("error"));
}

}  // namespace
