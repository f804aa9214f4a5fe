// The simulated unit's parts that need no sockets: command line, HTTP messages, the sample
// stream and the search datagrams.
#include <gtest/gtest.h>

#include "tools/unitsim/HttpMessage.h"
#include "tools/unitsim/Options.h"
#include "tools/unitsim/SampleSource.h"
#include "tools/unitsim/SearchResponder.h"
#include "tools/unitsim/Unit.h"

namespace unitsim {
namespace {

// Puts a program name in front because parseOptions is given a whole command line, whose first
// entry is the program itself.
ParseResult parse(QStringList args) {
    args.prepend("unitsim");
    return parseOptions(args);
}

TEST(UnitsimOptions, RefusesBadCommandLines) {
    const struct {
        QStringList args;
        const char* errorPart;
    } cases[] = {
        {{}, "at least one"},
        {{"--analog", "192.168.251.1"}, "127.0.0.0/8"},
        {{"--counter", "10.0.0.2"}, "127.0.0.0/8"},
        {{"--analog", "127.255.255.255"}, "broadcast"},
        {{"--analog", "localhost"}, "IPv4"},
        {{"--analog", "127.0.0.2", "--analog", "127.0.0.2"}, "twice"},
        {{"--analog", "127.0.0.2", "--variant", "bogus"}, "unknown variant"},
        {{"--analog", "127.0.0.2", "--rate", "0"}, "--rate"},
        {{"--analog", "127.0.0.2", "--web-port", "70000"}, "--web-port"},
        {{"--analog", "127.0.0.2", "--name", "127.0.0.9=X"}, "no unit"},
        {{"--analog", "127.0.0.2", "--work-days", "Mon,Funday"}, "weekday"},
        {{"--analog"}, "needs an address"},
        {{"--counter", "127.0.0.3", "--period", "0"}, "--period"},
        {{"--counter", "127.0.0.3", "--first-input", "2"}, "--first-input"},
    };
    for (const auto& c : cases) {
        const ParseResult r = parse(c.args);
        // Printing the joined arguments names the failing case.
        EXPECT_FALSE(r.options) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.error.contains(c.errorPart))
            << c.args.join(' ').toStdString() << " -> " << r.error.toStdString();
    }
}

TEST(UnitsimOptions, DefaultsAndUnits) {
    const ParseResult r = parse({"--analog", "127.0.0.2", "--counter", "127.0.0.3", "--name",
                                 "127.0.0.3=ライン1", "--variant", "no-adc", "--variant", "hang"});
    ASSERT_TRUE(r.options) << r.error.toStdString();
    const Options& o = *r.options;
    ASSERT_EQ(o.units.size(), 2u);
    EXPECT_EQ(o.units[0].kind, UnitKind::Analog);
    EXPECT_EQ(o.units[0].name, "KVX-A002");
    EXPECT_EQ(o.units[1].kind, UnitKind::Counter);
    EXPECT_EQ(o.units[1].name, "ライン1");
    EXPECT_EQ(o.webPort, 80);
    EXPECT_EQ(o.rootPassword, "root");
    EXPECT_EQ(o.sessionPassword, "kvx1");
    EXPECT_TRUE(o.has("no-adc") && o.has("hang") && !o.has("no-rootpas"));
    // --help is recognised even with no unit given.
    EXPECT_TRUE(parse({"--help"}).help);
}

// The Content-Length of 16 is exactly the length of task_cmnds=CMNDS. Every shorter prefix must
// therefore stay Incomplete, and only the whole buffer completes.
TEST(UnitsimHttp, ParsesRequestsAsTheyArrive) {
    const QByteArray full =
        "POST /maint/mainte.htm?x=1 HTTP/1.1\r\nHost: a\r\nContent-Length: 16\r\n"
        "Authorization: Basic cm9vdDpzZWNyZXQ=\r\n\r\ntask_cmnds=CMNDS";
    HttpRequest r;
    qsizetype used = 0;
    // Every cut before the end of the body is incomplete, never bad.
    for (qsizetype cut = 0; cut < full.size(); ++cut)
        ASSERT_EQ(parseRequest(full.left(cut), &r, &used), ParseStatus::Incomplete) << cut;
    ASSERT_EQ(parseRequest(full, &r, &used), ParseStatus::Complete);
    // used equals the whole buffer, so nothing after the body is consumed or left over.
    EXPECT_EQ(used, full.size());
    EXPECT_EQ(r.method, "POST");
    // The target is split at '?' into path and query.
    EXPECT_EQ(r.path, "/maint/mainte.htm");
    EXPECT_EQ(r.query, "x=1");
    EXPECT_EQ(r.body, "task_cmnds=CMNDS");
    // The credentials come from the Basic Authorization header, and this test expects root and
    // secret.
    const auto cred = basicCredentials(r);
    ASSERT_TRUE(cred);
    EXPECT_EQ(cred->user, "root");
    EXPECT_EQ(cred->password, "secret");

    // These must be rejected: a request line of one word, a target not starting with '/', and a
    // negative Content-Length.
    for (const QByteArray& bad :
         {QByteArray("GARBAGE\r\n\r\n"), QByteArray("GET x HTTP/1.1\r\n\r\n"),
          QByteArray("GET / HTTP/1.1\r\nContent-Length: -1\r\n\r\n")})
        EXPECT_EQ(parseRequest(bad, &r, &used), ParseStatus::Bad) << bad.constData();
}

// '+' becomes a space and %XX becomes the raw byte, even one that is not valid UTF-8 (%83 gives
// 0x83). "empty=" gives an empty value, "flag" with no '=' still yields a pair, and an encoded '='
// does not split a value.
TEST(UnitsimHttp, DecodesFormFields) {
    const auto pairs = parseForm("a=1+2&b=%83e&empty=&flag&c=x%3Dy");
    ASSERT_EQ(pairs.size(), 5);
    EXPECT_EQ(pairs[0], (QPair<QByteArray, QByteArray>{"a", "1 2"}));
    EXPECT_EQ(pairs[1].second, QByteArray("\x83\x65"));
    EXPECT_EQ(pairs[2].second, "");
    EXPECT_EQ(pairs[3].first, "flag");
    EXPECT_EQ(pairs[4].second, "x=y");
}

Options streamOptions(QStringList extra) {
    extra.prepend("127.0.0.2");
    extra.prepend("--analog");
    extra << "--clock"
          << "2015-01-31T08:45:10"
          << "--clock-step"
          << "1";
    const ParseResult r = parse(extra);
    EXPECT_TRUE(r.options) << r.error.toStdString();
    return r.options.value_or(Options{});
}

// Passes a null time. The timestamps in the expected lines come from --clock instead.
QList<QByteArray> take(SampleSource& source, int n) {
    QList<QByteArray> lines;
    for (int i = 0; i < n; ++i) lines << source.next(QDateTime());
    return lines;
}

// Each sample gives two lines, ch.0 then ch.1, sharing one timestamp that advances by one second
// per sample. Raw values rise by 10 per sample, with ch.1 offset by 1000, and the scaled text is
// raw/100 (1010 -> 10.10 V). The single level adds [sample], pair adds [sample (channel+1)], and
// mixed scales only the first sample here.
TEST(UnitsimStream, AnalogLineShapes) {
    const struct {
        QStringList args;
        QList<QByteArray> lines;  // the first four lines: ch.0 and ch.1 of samples 0 and 1
    } cases[] = {
        {{},
         {"ch.0,val(0) (0.00 mA),<08:45:10>\r\n", "ch.1,val(1000) (10.00 V),<08:45:10>\r\n",
          "ch.0,val(10) (0.10 mA),<08:45:11>\r\n", "ch.1,val(1010) (10.10 V),<08:45:11>\r\n"}},
        {{"--shape", "plain", "--level", "single"},
         {"ch.0 [0],val(0),<08:45:10>\r\n", "ch.1 [0],val(1000),<08:45:10>\r\n",
          "ch.0 [1],val(10),<08:45:11>\r\n", "ch.1 [1],val(1010),<08:45:11>\r\n"}},
        {{"--shape", "quoted", "--level", "pair"},
         {"ch.0 [0 (1)],\"val(raw)(0)\",<08:45:10>\r\n",
          "ch.1 [0 (2)],\"val(raw)(1000)\",<08:45:10>\r\n",
          "ch.0 [1 (1)],\"val(raw)(10)\",<08:45:11>\r\n",
          "ch.1 [1 (2)],\"val(raw)(1010)\",<08:45:11>\r\n"}},
        {{"--shape", "quoted-scaled"},
         {"ch.0,\"val(raw)(0)\" (0.00 mA),<08:45:10>\r\n",
          "ch.1,\"val(raw)(1000)\" (10.00 V),<08:45:10>\r\n",
          "ch.0,\"val(raw)(10)\" (0.10 mA),<08:45:11>\r\n",
          "ch.1,\"val(raw)(1010)\" (10.10 V),<08:45:11>\r\n"}},
        {{"--shape", "mixed"},
         {"ch.0,val(0) (0.00 mA),<08:45:10>\r\n", "ch.1,val(1000) (10.00 V),<08:45:10>\r\n",
          "ch.0,val(10),<08:45:11>\r\n", "ch.1,val(1010),<08:45:11>\r\n"}},
    };
    for (const auto& c : cases) {
        const Options o = streamOptions(c.args);
        SampleSource source(UnitKind::Analog, o);
        EXPECT_EQ(take(source, 4), c.lines) << c.args.join(' ').toStdString();
    }
}

TEST(UnitsimStream, AnalogValuesWrapAfterHundredSamples) {
    const Options o = streamOptions({"--shape", "plain"});
    SampleSource source(UnitKind::Analog, o);
    const auto lines = take(source, 202);
    EXPECT_TRUE(lines[198].startsWith("ch.0,val(990),")) << lines[198].constData();
    EXPECT_TRUE(lines[200].startsWith("ch.0,val(0),")) << lines[200].constData();
}

TEST(UnitsimStream, CounterFramesKeepRunningTotals) {
    const Options o = streamOptions({"--rate", "0.1"});
    SampleSource source(UnitKind::Counter, o);
    EXPECT_EQ(
        take(source, 4),
        (QList<QByteArray>{
            "[[No=1,Ch=0,Total=2,Count=2,Coef=1,Time=<15/01/31(Sat)08:45:10>,Period=10]]\r\n",
            "[[No=1,Ch=1,Total=3,Count=3,Coef=2,Time=<15/01/31(Sat)08:45:10>,Period=10]]\r\n",
            "[[No=2,Ch=0,Total=5,Count=3,Coef=1,Time=<15/01/31(Sat)08:45:11>,Period=10]]\r\n",
            "[[No=2,Ch=1,Total=7,Count=4,Coef=2,Time=<15/01/31(Sat)08:45:11>,Period=10]]\r\n"}));
    // Rates above one per second still report a period of 1 s.
    EXPECT_EQ(SampleSource::periodSeconds(1.0 / 60), 60);
    EXPECT_EQ(SampleSource::periodSeconds(50), 1);
}

// --first-input 1 writes ch.1 before ch.0 in each frame without changing either channel's counts.
// The date rolls to 15/02/01(Sun) when the clock passes midnight, and --period is reported as
// given.
TEST(UnitsimStream, CounterFramesWithPeriodInputOneFirstAcrossMidnight) {
    const ParseResult r = parse({"--counter", "127.0.0.3", "--clock", "2015-01-31T23:59:59",
                                 "--clock-step", "1", "--period", "60", "--first-input", "1"});
    ASSERT_TRUE(r.options) << r.error.toStdString();
    SampleSource source(UnitKind::Counter, *r.options);
    EXPECT_EQ(
        take(source, 4),
        (QList<QByteArray>{
            "[[No=1,Ch=1,Total=3,Count=3,Coef=2,Time=<15/01/31(Sat)23:59:59>,Period=60]]\r\n",
            "[[No=1,Ch=0,Total=2,Count=2,Coef=1,Time=<15/01/31(Sat)23:59:59>,Period=60]]\r\n",
            "[[No=2,Ch=1,Total=7,Count=4,Coef=2,Time=<15/02/01(Sun)00:00:00>,Period=60]]\r\n",
            "[[No=2,Ch=0,Total=5,Count=3,Coef=1,Time=<15/02/01(Sun)00:00:00>,Period=60]]\r\n"}));
}

// Sequence lines replace the generated ones, each gets CRLF added, and the list starts over after
// its last entry.
TEST(UnitsimStream, SequenceLinesCycle) {
    Options o = streamOptions({});
    o.sequenceLines = {"first", "ch.0,v(1),<t>"};
    SampleSource source(UnitKind::Analog, o);
    EXPECT_EQ(take(source, 3), (QList<QByteArray>{"first\r\n", "ch.0,v(1),<t>\r\n", "first\r\n"}));
}

// The two accepted forms differ only in the byte at offset 6 (01 or 02). Each rejected form
// changes the length (13 or 15 bytes) or one byte at offset 2, 6 or 9.
TEST(UnitsimSearch, RecognisesOnlyWellFormedRequests) {
    const QByteArray level1 = QByteArray::fromHex("003E01FFFFFF01515457FFFFFFFF");
    const QByteArray level2 = QByteArray::fromHex("003E01FFFFFF02515457FFFFFFFF");
    EXPECT_TRUE(SearchResponder::isRequest(level1));
    EXPECT_TRUE(SearchResponder::isRequest(level2));
    for (const QByteArray& bad :
         {level1.left(13), level1 + '\xFF', QByteArray::fromHex("003E01FFFFFF03515457FFFFFFFF"),
          QByteArray::fromHex("003E02FFFFFF01515457FFFFFFFF"),
          QByteArray::fromHex("003E01FFFFFF01515458FFFFFFFF")})
        EXPECT_FALSE(SearchResponder::isRequest(bad)) << bad.toHex().constData();
}

// Every answer is 40 bytes, and the unit's IPv4 address appears twice in it. The name is padded
// with zero bytes, or cut to 17 bytes when longer, as with the 19 letters here.
TEST(UnitsimSearch, AnswerLayout) {
    const struct {
        UnitKind kind;
        const char* address;
        QString name;
        QByteArray hex;
    } cases[] = {
        {UnitKind::Analog, "127.0.0.2", "KVX-A002",
         "003e0100"
         "0000"
         "7f000002"
         "08"
         "02007f000002"
         "02010014"
         "0105"
         "4b56582d41303032000000000000000000"},
        {UnitKind::Counter, "127.1.2.3", "ABCDEFGHIJKLMNOPQRS",  // cut to 17 bytes
         "003e0100"
         "0000"
         "7f010203"
         "08"
         "02007f010203"
         "02010018"
         "0105"
         "4142434445464748494a4b4c4d4e4f5051"},
    };
    for (const auto& c : cases) {
        const Unit unit({c.kind, QHostAddress(c.address), c.name}, "pw");
        const QByteArray answer = SearchResponder::answer(unit);
        EXPECT_EQ(answer.size(), 40);
        EXPECT_EQ(answer.toHex(), c.hex) << c.address;
    }
}

}  // namespace
}  // namespace unitsim
