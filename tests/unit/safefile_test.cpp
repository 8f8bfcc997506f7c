// Writing through a temporary file, and copying to a new name: what the
// filters and filecopy rely on to never lose or half-write a file. The
// cases that scripts cannot set up (modes, links, times) are driven here.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <algorithm>
#include <string>
#include <vector>

#include "pattern/filecopy.h"
#include "runtime/safefile.h"

namespace tv {
namespace {

class SafeFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the chosen name into this array, so it must be writable and not a pointer to
    // a literal.
    char tmpl[] = "/tmp/tv-tempfile-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

  std::string path(const std::string &name) const { return dir + "/" + name; }
  // The temporary stream is closed at the end of the statement, so the bytes are in the file when
  // put returns.
  void put(const std::string &name, const std::string &text) { std::ofstream(path(name), std::ios::binary) << text; }
  // A file that cannot be opened reads as an empty string, so use entries to tell a missing file
  // from an empty one.
  std::string get(const std::string &name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The names in the folder, sorted, joined by blanks.
  std::string entries() const {
    std::string out;
    // The -A option lists names with a leading dot, which makes leftover temporary files visible.
    // Every name is followed by a blank, and an empty folder gives an empty string.
    FILE *p = ::popen(("ls -A '" + dir + "' | sort").c_str(), "r");
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
    for (char &c : out)
      if (c == '\n') c = ' ';
    return out;
  }
  // lstat describes a link itself rather than its target. The result includes the file type, so
  // permission checks have to mask it.
  mode_t modeof(const std::string &name) const {
    struct stat st {};
    ::lstat(path(name).c_str(), &st);
    return st.st_mode;
  }
  std::string dir;
};

TEST_F(SafeFileTest, CommitReplacesTheTargetAndKeepsItsMode) {
  put("t.txt", "old");
  ::chmod(path("t.txt").c_str(), 0640);
  {
    tsafefile f(path("t.txt"), 0666);
    f.out().write("new");
    EXPECT_EQ(get("t.txt"), "old");  // nothing visible before the commit
    f.commit();
  }
  EXPECT_EQ(get("t.txt"), "new");
  // The target's 0640 wins over the 0666 given to the constructor.
  EXPECT_EQ(modeof("t.txt") & 07777, 0640u);
  EXPECT_EQ(entries(), "t.txt ");
}

TEST_F(SafeFileTest, WithoutCommitTheTargetStaysAndTheTemporaryFileGoes) {
  put("t.txt", "old");
  {
    tsafefile f(path("t.txt"), 0666);
    f.out().write(std::string(200000, 'x'));  // some of it reaches the disk
    // Only the length is compared, because the last six characters of the temporary name vary.
    EXPECT_EQ(entries().size(), std::string("t.txt .tolvar-XXXXXX ").size());
  }
  EXPECT_EQ(get("t.txt"), "old");
  EXPECT_EQ(entries(), "t.txt ");
}

TEST_F(SafeFileTest, ALinkStaysALinkAndItsFileIsRewritten) {
  put("real.txt", "old");
  ASSERT_EQ(::symlink("real.txt", path("link.txt").c_str()), 0);
  {
    tsafefile f(path("link.txt"), 0666);
    f.out().write("new");
    f.commit();
  }
  EXPECT_TRUE(S_ISLNK(modeof("link.txt")));
  EXPECT_EQ(get("real.txt"), "new");
}

TEST_F(SafeFileTest, CommitNewNeverReplaces) {
  put("t.txt", "old");
  {
    tsafefile f(path("t.txt"), 0666);
    f.out().write("new");
    // The taken name makes commit_new return false, and the temporary file is gone once the scope
    // ends.
    EXPECT_FALSE(f.commit_new());
  }
  EXPECT_EQ(get("t.txt"), "old");
  EXPECT_EQ(entries(), "t.txt ");
}

TEST_F(SafeFileTest, AFolderAsTargetFaultsBeforeAnythingIsWritten) {
  ASSERT_EQ(::mkdir(path("sub").c_str(), 0777), 0);
  EXPECT_THROW(tsafefile(path("sub"), 0666), tfault);
  EXPECT_EQ(entries(), "sub ");
}

TEST_F(SafeFileTest, CopyKeepsBytesModeAndModificationTime) {
  // The length of 7 is needed because the text contains a zero byte; without it the string would
  // end after "b".
  const std::string bytes("a\r\nb\0c\xff", 7);
  put("src", bytes);
  ::chmod(path("src").c_str(), 0750);
  const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};  // 2001
  ASSERT_EQ(::utimensat(AT_FDCWD, path("src").c_str(), old, 0), 0);
  int err = 0;
  EXPECT_EQ(copy_to_new(path("src"), path("dst"), err), toutcome::done);
  EXPECT_EQ(get("dst"), bytes);
  struct stat st {};
  ::stat(path("dst").c_str(), &st);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  // The umask can only be read by setting it, so the lambda sets 0 and puts the old value back.
  // With a umask of 022 the expected mode is 0750, with 077 it is 0700.
  EXPECT_EQ(st.st_mode & 0777, 0750u & ~[] { mode_t m = ::umask(0); ::umask(m); return m; }());

  put("taken", "mine");
  EXPECT_EQ(copy_to_new(path("src"), path("taken"), err), toutcome::clash);
  EXPECT_EQ(get("taken"), "mine");
  EXPECT_EQ(copy_to_new(path("missing"), path("x"), err), toutcome::failed);
  EXPECT_NE(err, 0);
  // Neither the clash nor the failed copy leaves a file behind: there is no "x" and no temporary
  // name.
  EXPECT_EQ(entries(), "dst src taken ");
}

TEST_F(SafeFileTest, ADanglingLinkGetsTheFileItNamesAndStaysALink) {
  ASSERT_EQ(::mkdir(path("sub").c_str(), 0777), 0);
  // The link's text is relative to the folder that holds the link, so it names made.txt beside
  // sub.
  ASSERT_EQ(::symlink("../made.txt", path("sub/link.txt").c_str()), 0);
  {
    tsafefile f(path("sub/link.txt"), 0666);
    f.out().write("new");
    f.commit();
  }
  EXPECT_TRUE(S_ISLNK(modeof("sub/link.txt")));
  EXPECT_EQ(get("made.txt"), "new");
  EXPECT_EQ(entries(), "made.txt sub ");
}

TEST_F(SafeFileTest, ATargetNameOfTheLongestLengthWorks) {
  // A name of 255 bytes is the usual limit of a file system, so a temporary name formed by
  // lengthening it could not be created.
  const std::string name(255, 'n');
  {
    tsafefile f(path(name), 0666);
    f.out().write("new");
    f.commit();
  }
  EXPECT_EQ(get(name), "new");
}

TEST_F(SafeFileTest, TheListOfOpenTemporaryFilesLetsTheWayOutRemoveThem) {
  // Counts are compared with this starting value, so the test does not depend on the list being
  // empty.
  const int before = open_temp_files();
  {
    tsafefile f(path("t.txt"), 0666);
    f.out().write("half");
    f.out().flush();
    EXPECT_EQ(open_temp_files(), before + 1);
    // what a signal handler or the engine's fatal exit does
    remove_temp_files();
    EXPECT_EQ(entries(), "");
  }
  EXPECT_EQ(open_temp_files(), before);
  {
    tsafefile f(path("t.txt"), 0666);
    f.commit();
  }
  EXPECT_EQ(open_temp_files(), before);
}

TEST_F(SafeFileTest, TemporaryNamesAreRecognisedAndNothingElse) {
  {
    tsafefile f(path("t.txt"), 0666);
    std::string listed = entries();
    // The trailing blank from entries is cut off before the check. The names below differ in one
    // respect each, such as seven characters after the prefix instead of six.
    EXPECT_TRUE(is_temp_name(listed.substr(0, listed.size() - 1))) << listed;
  }
  for (const char *other : {".tolvar-", ".tolvar-abcdefg", "tolvar-abcdef", "t.txt", ".tolvar_abcdef"})
    EXPECT_FALSE(is_temp_name(other)) << other;
}

// A dry run changes nothing on disk and says what the commit would do.
class DryRunTest : public SafeFileTest {
protected:
  void SetUp() override {
    SafeFileTest::SetUp();
    set_dry_run(true);
  }
  void TearDown() override {
    // The setting outlives the test object, so it has to be switched off here or later tests would
    // write nothing.
    set_dry_run(false);
    SafeFileTest::TearDown();
  }
  std::string replaced(const std::string &name, const std::string &text) {
    testing::internal::CaptureStdout();
    {
      tsafefile f(path(name), 0666);
      f.out().write(text);
      f.commit();
    }
    // Must run before the capture ends, or text still held in the program's output buffer would be
    // missing from the result.
    outflush();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(DryRunTest, ReportsInsteadOfReplacing) {
  put("t.txt", "a\nb\n");
  EXPECT_EQ(replaced("t.txt", "a\nB\n"), "Probelauf: " + path("t.txt") + " wird geaendert\n- 2: b\n+ 2: B\n");
  EXPECT_EQ(replaced("t.txt", "a\nb\n"), "Probelauf: " + path("t.txt") + " bleibt unveraendert\n");
  // A last line without a line end is still listed, and the line ends themselves are not printed.
  EXPECT_EQ(replaced("n.txt", "x\r\ny"), "Probelauf: " + path("n.txt") + " wird neu angelegt\n+ 1: x\n+ 2: y\n");
  EXPECT_EQ(get("t.txt"), "a\nb\n");
  EXPECT_EQ(entries(), "t.txt ");
}

TEST_F(DryRunTest, RefusesWhatTheRealRunWouldRefuse) {
  ASSERT_EQ(::mkdir(path("sub").c_str(), 0777), 0);
  EXPECT_THROW(tsafefile(path("sub"), 0666), tfault);
  // The missing folder is reported by the constructor, before any commit.
  EXPECT_THROW(tsafefile(path("nofolder/x.txt"), 0666), tfault);
  EXPECT_EQ(entries(), "sub ");
}

TEST(DryRunDifference, ListsTheChangedLines) {
  struct tcase {
    const char *old, *now;
    std::vector<std::string> lines;
  };
  // Numbers after a minus count lines of the old text, those after a plus lines of the new one.
  // With equal line counts the two alternate line by line; otherwise a block lists its removed
  // lines first.
  const tcase cases[] = {
      // as many lines: line by line, a changed line end counts
      {"a\nb\nc\n", "a\nB\nC\n", {"- 2: b", "+ 2: B", "- 3: c", "+ 3: C"}},
      {"a\r\nb\r\n", "a\nb\r\n", {"- 1: a", "+ 1: a"}},
      {"a\nb", "a\nb\n", {"- 2: b", "+ 2: b"}},
      // otherwise the shortest difference, old and new numbers
      {"a\nb\nc\n", "a\nc\n", {"- 2: b"}},
      {"a\nc\n", "x\na\nb\nc\n", {"+ 1: x", "+ 3: b"}},
      {"a\nb\nc\nd\n", "a\nX\nY\nd\ne\n", {"- 2: b", "- 3: c", "+ 2: X", "+ 3: Y", "+ 5: e"}},
      {"", "", {}},
      {"a\n", "", {"- 1: a"}},
  };
  for (const tcase &c : cases) EXPECT_EQ(dry_run_difference(c.old, c.now, 500), c.lines) << c.old << "|" << c.now;
}

TEST(DryRunDifference, ShowsAtMostTheLimitAndCountsTheRest) {
  std::string now;
  for (int i = 0; i < 10; ++i) now += "z\n";
  const std::vector<std::string> lines = dry_run_difference("", now, 4);
  // Four lines are shown and one more counts the remaining 10 - 4 = 6.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3], "+ 4: z");
  EXPECT_EQ(lines[4], "Probelauf: 6 weitere Zeilen");
  // beyond the bound of the shortest search: still a correct difference
  std::string old, changed;
  for (int i = 0; i < 3000; ++i) {
    old += std::to_string(i) + "\n";
    // Even numbers change their sign, except 0, which prints the same either way.
    changed += std::to_string(i % 2 ? i : -i) + "\n";
  }
  changed += "end\n";
  // Whatever lines get paired, added minus removed must equal 3001 - 3000 = 1. The limit is high
  // enough that no line is left out of the count.
  const std::vector<std::string> big = dry_run_difference(old, changed, 1000000);
  EXPECT_EQ(std::count_if(big.begin(), big.end(), [](const std::string &l) { return l[0] == '+'; }),
            std::count_if(big.begin(), big.end(), [](const std::string &l) { return l[0] == '-'; }) + 1);
}

}  // namespace
}  // namespace tv
