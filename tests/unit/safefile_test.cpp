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
#include <string>

#include "pattern/filecopy.h"
#include "runtime/safefile.h"

namespace tv {
namespace {

class SafeFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tv-tempfile-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

  std::string path(const std::string &name) const { return dir + "/" + name; }
  void put(const std::string &name, const std::string &text) { std::ofstream(path(name), std::ios::binary) << text; }
  std::string get(const std::string &name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The names in the folder, sorted, joined by blanks.
  std::string entries() const {
    std::string out;
    FILE *p = ::popen(("ls -A '" + dir + "' | sort").c_str(), "r");
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
    for (char &c : out)
      if (c == '\n') c = ' ';
    return out;
  }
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
  EXPECT_EQ(modeof("t.txt") & 07777, 0640u);
  EXPECT_EQ(entries(), "t.txt ");
}

TEST_F(SafeFileTest, WithoutCommitTheTargetStaysAndTheTemporaryFileGoes) {
  put("t.txt", "old");
  {
    tsafefile f(path("t.txt"), 0666);
    f.out().write(std::string(200000, 'x'));  // some of it reaches the disk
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
  EXPECT_EQ(st.st_mode & 0777, 0750u & ~[] { mode_t m = ::umask(0); ::umask(m); return m; }());

  put("taken", "mine");
  EXPECT_EQ(copy_to_new(path("src"), path("taken"), err), toutcome::clash);
  EXPECT_EQ(get("taken"), "mine");
  EXPECT_EQ(copy_to_new(path("missing"), path("x"), err), toutcome::failed);
  EXPECT_NE(err, 0);
  EXPECT_EQ(entries(), "dst src taken ");
}

}  // namespace
}  // namespace tv
