/*
 * Converts between the window's Unicode text and the bytes of the user's files, and guesses which
 * of two encodings a file uses. A sample is read from a regular file, sorted into ASCII, UTF-8 or
 * Windows-1252, and the result can preset the window's choice. Encoding and decoding share one
 * table for the bytes 0x80 to 0x9F, so both directions agree on those characters. Nothing here
 * keeps state between calls.
 */
#include "frontend/encoding.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace vorlix {

namespace {

// The characters of Windows-1252 bytes 0x80 to 0x9F; 0 marks the five
// bytes the code page leaves unassigned. Every other byte is its own code.
constexpr std::array<char16_t, 32> windows_1252_high = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0};

std::optional<char> windows_1252_byte(char16_t ch) {
  // The code points 0x80 to 0x9F do not pass straight through, because those bytes stand for other
  // characters here. The euro sign U+20AC is found at index 0 and gives byte 0x80.
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<char>(ch);
  for (std::size_t i = 0; i < windows_1252_high.size(); ++i)
    if (windows_1252_high[i] == ch && ch != 0) return static_cast<char>(0x80 + i);
  return std::nullopt;
}

bool is_valid_utf8(const QByteArray& bytes) {
  // A sample cut off inside a character still counts as valid.
  for (qsizetype i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // The leads 0xC0 and 0xC1 could only start overlong forms, and those above 0xF4 lie beyond
    // U+10FFFF, so they give -1 like a stray continuation byte.
    int follow = lead < 0x80 ? 0 : lead >= 0xC2 && lead <= 0xDF ? 1
                 : lead >= 0xE0 && lead <= 0xEF ? 2 : lead >= 0xF0 && lead <= 0xF4 ? 3 : -1;
    if (follow < 0) return false;
    ++i;
    for (; follow > 0 && i < bytes.size(); --follow, ++i)
      if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return false;
  }
  return true;
}

}  // namespace

QString encoding_name(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8")
                                        : QStringLiteral("Windows-1252");
}

QString interpreter_encoding_option(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? QStringLiteral("--encoding=utf-8")
                                        : QStringLiteral("--encoding=cp1252");
}

std::optional<TextEncoding> guess_encoding(const QByteArray& sample) {
  const bool ascii = std::all_of(sample.begin(), sample.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // An empty sample counts as ASCII too, so an unreadable file gives no guess.
  if (ascii) return std::nullopt;
  return is_valid_utf8(sample) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

QByteArray file_sample(const QByteArray& path) {
  QFile file;
  // Only a regular file: opening a pipe would wait for a writer.
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat st;
  // The check asks the open descriptor and not the path, so it concerns the very file that is read
  // next.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return {};
  }
  // Once opened, the QFile owns the descriptor and closes it; when that open fails, it is closed
  // here.
  QByteArray sample;
  if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    sample = file.read(64 * 1024);
  else
    ::close(fd);
  return sample;
}

std::optional<QByteArray> encode_text(const QString& text, TextEncoding encoding,
                                      QString* unfit) {
  if (encoding == TextEncoding::Utf8) return text.toUtf8();
  QByteArray bytes;
  bytes.reserve(text.size());
  for (const QChar ch : text) {
    const std::optional<char> byte = windows_1252_byte(ch.unicode());
    if (!byte) {
      if (unfit) *unfit = ch;
      return std::nullopt;
    }
    bytes += *byte;
  }
  return bytes;
}

QString decode_text(const QByteArray& bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return QString::fromUtf8(bytes);
  QString text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Byte 0x80 becomes U+20AC, while the unassigned 0x81 finds a 0 in the table and becomes
    // U+0081.
    const char16_t high = byte >= 0x80 && byte < 0xA0 ? windows_1252_high[byte - 0x80] : 0;
    text += QChar(high != 0 ? high : char16_t(byte));
  }
  return text;
}

}  // namespace vorlix
