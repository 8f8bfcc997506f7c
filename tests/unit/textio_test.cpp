// Buffered output: pieces of every size arrive whole and in order, also
// across the buffer's edge, and a refused write is reported with the file's
// name and the system's reason. Buffered input: lines of every length and
// every kind of line end, also where a line or its CR LF crosses a block.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/textio.h"

namespace tv {
namespace {

std::string readfile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(TextOut, PiecesOfEverySizeArriveInOrder) {
  char path[] = "/tmp/tolvar-textio-XXXXXX";
  int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  std::string expected;
  {
    ttextout out(fd, true, path);
    // Sizes around the 64 KB buffer: below, at and beyond it.
    const size_t sizes[] = {1, 7, 65535, 1, 65536, 100000, 3, 200000, 0, 12};
    char fill = 'a';
    for (size_t n : sizes) {
      std::string piece(n, fill);
      fill = fill == 'z' ? 'a' : static_cast<char>(fill + 1);
      out.write(piece);
      out.put('\n');
      expected += piece + "\n";
    }
    EXPECT_TRUE(out.close());
  }
  EXPECT_EQ(readfile(path), expected);
  ::unlink(path);
}

TEST(TextOut, RefusedWriteNamesFileAndReason) {
  int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ttextout out(fd, true, "/dev/full");
  out.write("x");
  EXPECT_FALSE(out.failed());  // still in the buffer
  EXPECT_FALSE(out.flush());
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(out.failuretext(), "Datei '/dev/full' konnte nicht geschrieben werden: No space left on device");
}

// Each line's rest read in blocks (readrest then the line end taken by
// skipline, as readln does) and through readline gives the same lines,
// whatever the block edges cut: a line longer than a block, a CR LF whose
// LF begins the next block, a last line without an end.
TEST(TextIn, LinesCrossingBlocksKeepEveryEnd) {
  std::string text, want;
  std::vector<std::string> lines;
  const char *ends[] = {"\n", "\r\n", "\r"};
  for (int i = 0; i < 40; ++i) {
    std::string line(static_cast<size_t>((i * 7919) % 9000), static_cast<char>('a' + i % 26));
    if (i == 5) line.assign(200000, 'x');               // longer than a block
    if (i == 9) line.assign(65535 - text.size() % 65536, 'y');  // its CR ends a block
    lines.push_back(line);
    text += line + (i == 9 ? "\r\n" : ends[i % 3]);
  }
  lines.push_back("no end");
  text += "no end";
  char path[] = "/tmp/tvtextinXXXXXX";
  int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fd);
  for (bool byrest : {true, false}) {
    ttextin in(::open(path, O_RDONLY), true);
    std::vector<std::string> got;
    std::string line;
    while (!in.eof()) {
      if (byrest) {
        line = "old";
        line.clear();
        in.readrest(line);
        in.skipline();
      } else {
        ASSERT_TRUE(in.readline(line));
      }
      got.push_back(line);
    }
    EXPECT_EQ(got, lines) << (byrest ? "readrest" : "readline");
    EXPECT_FALSE(in.readline(line));
  }
  ::unlink(path);
}

}  // namespace
}  // namespace tv
