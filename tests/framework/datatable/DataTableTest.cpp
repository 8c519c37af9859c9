/*
 * Checks the data table loader from single encoded integers up to loads that complete across world
 * frames. Small helpers encode rows in the binary form, and a row class parses both that form and
 * tab-separated text. Most table tests put file contents in a map, ask the manager to load a path,
 * then tick the queue, which is when the success or failure callback runs. Until that tick a load
 * is only queued, so results are read after it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "framework/datatable/BinaryReader.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/datatable/TextRowReader.h"

using namespace framework;

namespace {

// A small row class in both forms: Id, name, hp, speed, boss.
class DRFixture : public DataRowBase {
public:
    int Id() const override { return id_; }
    std::string name;
    int hp = 0;
    float speed = 0;
    bool boss = false;

    bool ParseDataRow(std::string_view text, void*) override {
        TextRowReader r(text);
        // Columns count from 0, and a data line begins with a tab, so column 0 is empty and the Id
        // sits in column 1.
        id_ = r.Int(1);
        name = r.String(2);
        hp = r.Int(3);
        speed = r.Float(4);
        boss = r.Bool(5);
        // All fields are read first and the reader is asked once at the end, so a failed row may
        // leave some fields already changed. The caller must drop such a row.
        return r.Ok() || Fail(r.Error());
    }
    bool ParseDataRow(const std::uint8_t* bytes, size_t start, size_t length, void*) override {
        BinaryReader r(bytes, start, length);
        id_ = r.Read7BitEncodedInt();
        name = r.ReadString();
        hp = r.Read7BitEncodedInt();
        speed = r.ReadFloat();
        boss = r.ReadBool();
        return r.Ok() || Fail(r.Error());
    }

private:
    int id_ = 0;
};

// Writes seven bits per byte, lowest group first, with the top bit set while more follow. 300
// becomes AC 02: the low bits 2C with 80 added, then 300 >> 7 = 2.
void Put7Bit(std::string& out, std::int32_t v) {
    // The unsigned copy makes the shift bring in zeros, so a negative value ends as well: -1 takes
    // five bytes, FF FF FF FF 0F.
    auto u = std::uint32_t(v);
    while (u >= 0x80) {
        out.push_back(char((u & 0x7F) | 0x80));
        u >>= 7;
    }
    out.push_back(char(u));
}

std::string RowBytes(int id, const std::string& name, int hp, float speed, bool boss) {
    std::string b;
    Put7Bit(b, id);
    // The length counts bytes and not characters, so the two-character name used below is stored
    // with length 6 in UTF-8.
    Put7Bit(b, int(name.size()));
    b += name;
    Put7Bit(b, hp);
    char f[4];
    std::memcpy(f, &speed, 4);  // the test host is little-endian like the files
    b.append(f, 4);
    b.push_back(boss ? 1 : 0);
    return b;
}

// Puts each row's byte length in front of it. There is no row count, so a reader goes on until the
// bytes run out.
std::string Framed(const std::vector<std::string>& rows) {
    std::string file;
    for (const auto& r : rows) {
        Put7Bit(file, int(r.size()));
        file += r;
    }
    return file;
}

// Bundles a manager with its queue, an in-memory file store and records of what the callbacks
// reported. The order of the members matters: the manager is given the queue by name and its
// reader looks in files, so both are declared before it and outlive it. The lambdas hold this, so
// a Loader must stay at one address.
struct Loader {
    LoadQueue queue;
    std::map<std::string, std::string> files;
    DataTableManager manager{queue, [this](const std::string& path, std::string& out, std::string& err) {
                                 auto it = files.find(path);
                                 if (it == files.end()) {
                                     err = "no such asset";
                                     return false;
                                 }
                                 out = it->second;
                                 return true;
                             }};
    std::vector<std::string> successes, failures;
    Loader() {
        manager.RegisterRowType<DRFixture>("Test.DRFixture");
        manager.SetLoadSuccessCallback([this](const std::string& p, float, void*) { successes.push_back(p); });
        manager.SetLoadFailureCallback(
            [this](const std::string&, const std::string& e, void*) { failures.push_back(e); });
    }
};

}  // namespace

TEST(BinaryReader, SevenBitIntegersRoundTripAndOverlongFails) {
    // The values sit on the edges of the encoding: 127 is the last to fit in one byte, 128 the
    // first to need two and 16384 the first to need three. Negative values take all five.
    for (std::int32_t v : {0, 1, 127, 128, 300, 16384, INT_MAX, -1, INT_MIN}) {
        std::string b;
        Put7Bit(b, v);
        BinaryReader r(b);
        std::int32_t out = 42;
        ASSERT_TRUE(r.Read7BitEncodedInt(out)) << v;
        EXPECT_EQ(out, v);
        EXPECT_TRUE(r.AtEnd());
    }
    // Fifth byte with more than 4 bits, and a continuation cut off by the end.
    for (std::string bad : {std::string("\xFF\xFF\xFF\xFF\x1F", 5), std::string("\x80\x80", 2)}) {
        BinaryReader r(bad);
        std::int32_t out = 42;
        EXPECT_FALSE(r.Read7BitEncodedInt(out));
        EXPECT_EQ(out, 42);
        EXPECT_EQ(r.Position(), 0u);
    }
}

TEST(BinaryReader, LengthsAreCheckedBeforeReadingAndFailureSticks) {
    std::string b;
    Put7Bit(b, 1000000000);  // a string "length" far past the end: must fail, not allocate
    b += "abc";
    BinaryReader r(b);
    std::string s = "keep";
    EXPECT_FALSE(r.ReadString(s));
    EXPECT_EQ(s, "keep");
    EXPECT_NE(r.Error().find("past the end"), std::string::npos) << r.Error();
    std::uint8_t byte = 0;
    // Unread bytes are still there, so this read fails because of the earlier error and not for
    // lack of data.
    EXPECT_FALSE(r.ReadByte(byte));  // sticky

    // The explicit length keeps the zero bytes inside the literal, which would otherwise end the
    // string early. The last four bytes before 05 are 3F800000 in little-endian order, which is
    // 1.0f, and 05 shows that a nonzero byte other than 1 reads as true.
    std::string le("\x01\x02\x03\x04\x00\x00\x80\x3F\x05", 9);
    BinaryReader ok(le);
    EXPECT_EQ(ok.ReadInt32(), 0x04030201);
    EXPECT_EQ(ok.ReadFloat(), 1.0f);
    EXPECT_TRUE(ok.ReadBool());
    // The false here is what a failed read returns, which looks like a stored false, so the error
    // text is what tells them apart.
    EXPECT_FALSE(ok.ReadBool());
    EXPECT_NE(ok.Error().find("needs 1 bytes, 0 left"), std::string::npos) << ok.Error();
}

// Both files hold the same three rows in the order 3, 1, 2, so one set of checks serves both and
// an accidental sort by Id would show. The text file also mixes in a byte order mark, both line
// endings, an empty line, comment lines, a quoted name, extra columns, differently cased booleans
// and a last line with no line break.
TEST(DataTable, LoadsBothFormsInFileOrderWithLookups) {
    Loader l;
    l.files["T/Fish.bytes"] = Framed({RowBytes(3, "carp", 10, 1.5f, false), RowBytes(1, "shark", 90, 4.0f, true),
                                      RowBytes(2, "鲨鱼", 50, 2.25f, false)});
    l.files["T/Fish.txt"] =
        "\xEF\xBB\xBF# comment\r\n\t3\tcarp\t10\t1.5\tFalse\r\n\n\t1\t\"shark\"\t90\t4\tTRUE\textra\tcols\n"
        "#\t9\tskipped\n\t2\t鲨鱼\t50\t2.25\tfalse";
    for (const char* path : {"T/Fish.bytes", "T/Fish.txt"}) {
        SCOPED_TRACE(path);
        // The path doubles as the table name, so both tables of the same row type can live in one
        // manager.
        std::string name = path;
        ASSERT_TRUE(l.manager.LoadDataTable("Test.DRFixture", name, path));
        l.queue.Tick();
        // The streamed message is evaluated only when the assertion fails, so failures[0] is not
        // touched while the list is empty.
        ASSERT_TRUE(l.failures.empty()) << l.failures[0];
        auto* table = l.manager.GetDataTable<DRFixture>(name);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->Count(), 3u);
        const auto& all = table->GetAllDataRows();
        EXPECT_EQ(all[0]->Id(), 3);
        EXPECT_EQ(all[1]->name, "shark");
        EXPECT_TRUE(all[1]->boss);
        EXPECT_EQ(all[2]->name, "鲨鱼");
        EXPECT_EQ(all[2]->speed, 2.25f);
        EXPECT_EQ(table->GetDataRow(1)->hp, 90);
        EXPECT_EQ(table->GetDataRow(7), nullptr);
        // Rows 1 and 2 both have more than 20 hp, and the first match in file order wins, which is
        // Id 1.
        EXPECT_EQ(table->GetDataRow([](const DRFixture& r) { return r.hp > 20; })->Id(), 1);
        EXPECT_EQ(table->GetDataRows([](const DRFixture& r) { return !r.boss; }).size(), 2u);
        EXPECT_EQ(table->MinIdDataRow()->Id(), 1);
    }
    EXPECT_EQ(l.successes, (std::vector<std::string>{"T/Fish.bytes", "T/Fish.txt"}));
}

TEST(DataTable, BadFilesFailTheTableWithTableRowAndReason) {
    std::string good = RowBytes(1, "carp", 10, 1.5f, false);
    // The good row is 12 bytes long. Without its last 3 it ends two bytes into the float, hence
    // the expected "needs 4 bytes".
    std::string cut = good.substr(0, good.size() - 3);
    std::string lengthPastEnd;
    // 200 is encoded as C8 01 and only four bytes follow it.
    Put7Bit(lengthPastEnd, 200);
    lengthPastEnd += "tiny";
    struct Case {
        const char* what;
        std::string path;
        std::string bytes;
        std::vector<std::string> expect;
    };
    std::vector<Case> cases = {
        {"row shorter than its columns", "A.bytes", Framed({good, cut}), {"row 1", "needs 4 bytes"}},
        {"length prefix past the end", "B.bytes", Framed({good}) + lengthPastEnd, {"row 1", "past the end"}},
        {"length prefix cut off", "C.bytes", Framed({good}) + "\x80", {"row 1", "truncated length prefix"}},
        {"duplicate id (binary)", "D.bytes", Framed({good, RowBytes(1, "x", 1, 1, true)}), {"row 1", "duplicate Id 1"}},
        {"duplicate id (text)",
         "E.txt",
         "\t1\ta\t1\t1\tTrue\n\t1\tb\t2\t2\tTrue\n",
         {"row 1", "line 2", "duplicate Id 1"}},
        {"number that does not parse",
         "F.txt",
         "#h\n\t1\ta\t1\t1\tTrue\n\t2\tb\tlots\t2\tTrue\n",
         {"row 1", "line 3", "column 3", "'lots' is not an integer"}},
        {"too few columns", "G.txt", "\t1\ta\t1\n", {"row 0", "column 4: missing"}},
        {"bad bool", "H.txt", "\t1\ta\t1\t1\tyes\n", {"row 0", "column 5"}},
        {"missing asset", "Missing.bytes", "", {"no such asset"}},
        {"unknown form", "I.json", "", {"unknown table form"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loader l;
        // I.json does get an entry, so its failure comes from the extension and not from a missing
        // asset.
        if (c.path != "Missing.bytes") l.files[c.path] = c.bytes;
        // The request is accepted even for these files, because content errors come up only when
        // the queue is ticked.
        ASSERT_TRUE(l.manager.LoadDataTable("Test.DRFixture", "Boss", c.path));
        l.queue.Tick();
        ASSERT_EQ(l.failures.size(), 1u);
        EXPECT_TRUE(l.successes.empty());
        const std::string& e = l.failures[0];
        EXPECT_NE(e.find("Test.DRFixture.Boss"), std::string::npos) << e;
        EXPECT_NE(e.find(c.path), std::string::npos) << e;
        for (const auto& part : c.expect) EXPECT_NE(e.find(part), std::string::npos) << part << " in: " << e;
        // Several cases begin with a good row, so a count of 0 shows that rows parsed before the
        // error are dropped too. The table itself stays registered.
        EXPECT_EQ(l.manager.GetDataTable<DRFixture>("Boss")->Count(), 0u);  // nothing half-loaded
    }
}

TEST(DataTable, RegistryAndTables) {
    Loader l;
    EXPECT_TRUE(l.manager.HasRowType("Test.DRFixture"));
    EXPECT_EQ(l.manager.CreateDataTable("Test.DRNothing"), nullptr);
    EXPECT_FALSE(l.manager.LoadDataTable("Test.DRNothing", "", "x.bytes"));
    // With no name given, the table goes by the row type name alone, which is why DestroyDataTable
    // below finds it under "Test.DRFixture".
    EXPECT_NE(l.manager.CreateDataTable<DRFixture>(), nullptr);
    EXPECT_EQ(l.manager.CreateDataTable<DRFixture>(), nullptr);  // exists already
    EXPECT_TRUE(l.manager.HasDataTable<DRFixture>());
    EXPECT_FALSE(l.manager.HasDataTable<DRFixture>("Other"));
    EXPECT_EQ(l.manager.Count(), 1u);
    // A table destroyed while its read is queued reports a failure instead of touching it.
    l.files["x.bytes"] = Framed({RowBytes(1, "a", 1, 1, false)});
    l.manager.ReadData(*l.manager.GetDataTable<DRFixture>(), "x.bytes");
    EXPECT_TRUE(l.manager.IsLoading("x.bytes"));
    EXPECT_TRUE(l.manager.DestroyDataTable("Test.DRFixture"));
    l.queue.Tick();
    EXPECT_FALSE(l.manager.IsLoading("x.bytes"));
    ASSERT_EQ(l.failures.size(), 1u);
}

namespace {
// Asks for one load from inside a running frame and notes the frame number. It passes itself as
// user data, so the test can check that the pointer comes back unchanged.
class AskOnFirstUpdate : public engine::Component {
    MAROVA_COMPONENT(AskOnFirstUpdate)
public:
    framework::DataTableManager* manager = nullptr;
    std::int64_t askedFrame = -1;
    void Update() override {
        // askedFrame is -1 until the first update, so later updates return here and the file is
        // requested once.
        if (askedFrame >= 0) return;
        askedFrame = engine::Time::FrameCount();
        manager->LoadDataTable("Test.DRFixture", "", "Fish.bytes", this);
    }
};
}  // namespace

TEST(DataTable, CompletionArrivesInALaterFrameOfTheWorld) {
    engine::World world;
    std::map<std::string, std::string> files{{"Fish.bytes", Framed({RowBytes(5, "a", 1, 1, false)})}};
    auto& manager = InstallDataTables(world, [&](const std::string& p, std::string& out, std::string&) {
        out = files[p];
        return true;
    });
    // Installing again returns the existing manager, and the empty reader passed here does not
    // replace the first one, as the load below still works.
    EXPECT_EQ(&manager, &InstallDataTables(world, {}));
    manager.RegisterRowType<DRFixture>("Test.DRFixture");
    std::int64_t deliveredFrame = -1;
    void* deliveredUserData = nullptr;
    manager.SetLoadSuccessCallback([&](const std::string&, float duration, void* userData) {
        deliveredFrame = engine::Time::FrameCount();
        deliveredUserData = userData;
        EXPECT_GE(duration, 0.0f);
    });
    auto* asker = world.CreateGameObject("asker")->AddComponent<AskOnFirstUpdate>();
    asker->manager = &manager;
    // Frames count from 0. The request goes out in frame 0 and its completion arrives in frame 1,
    // even though the reader answers at once.
    world.Frame(1 / 60.0f);
    EXPECT_EQ(asker->askedFrame, 0);
    EXPECT_EQ(deliveredFrame, -1);
    world.Frame(1 / 60.0f);
    EXPECT_EQ(deliveredFrame, 1);
    EXPECT_EQ(deliveredUserData, asker);
    EXPECT_EQ(manager.GetDataTable<DRFixture>()->GetDataRow(5)->name, "a");
}

TEST(DataTable, ArbitraryBytesNeverCrashTheLoader) {
    // Damaged files of every shape: each either parses or fails cleanly (the sanitizer build
    // catches any read past the buffer).
    DataTable<DRFixture> table("Test.DRFixture", "");
    std::string valid = Framed({RowBytes(1, "carp", 10, 1.5f, false), RowBytes(2, "eel", 3, 2, true)});
    std::uint32_t x = 12345;
    // Unsigned arithmetic wraps by definition and the seed is fixed, so every run goes through the
    // same sequence and a failing round can be repeated.
    auto next = [&] { return x = x * 1664525u + 1013904223u; };
    for (int round = 0; round < 2000; ++round) {
        std::string bytes = valid;
        // Odd rounds cut the 25-byte file to a length from 0 to 25, and even rounds keep it whole.
        // Up to three bytes are then altered, and the empty check keeps the modulo from dividing
        // by zero.
        if (round % 2) bytes.resize(next() % (valid.size() + 1));
        for (int flips = int(next() % 4); flips > 0 && !bytes.empty(); --flips)
            bytes[next() % bytes.size()] ^= char(next());
        std::string error;
        bool ok = DataTableManager::ParseData(table, bytes, DataTableForm::Binary, nullptr, error);
        // Error text must be present exactly when parsing fails.
        EXPECT_EQ(ok, error.empty());
        if (!ok) {
            EXPECT_EQ(table.Count(), 0u);
        }
        // Empties the table so that rows from one round cannot clash with the same Ids in the
        // next.
        table.RemoveAllDataRows();
    }
}
