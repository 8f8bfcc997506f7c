// Buffered output: pieces of every size arrive whole and in order, also
// across the buffer's edge, and a refused write is reported with the file's
// name and the system's reason.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
}  // namespace tv
