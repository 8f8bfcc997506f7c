// The encodings of the text files the window works on. tolvar compares bytes,
// so the pattern and replacement fields must reach the script in the files'
// own encoding: UTF-8, or Windows-1252 (the older German files).
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vorlix {

enum class TextEncoding { Utf8 = 0, Windows1252 = 1 };

// The name shown in the window's encoding choice.
QString encoding_name(TextEncoding encoding);

// The option that makes tolvar read its script and files in the encoding
// ("--encoding=utf-8" or "--encoding=cp1252"): what the window writes and
// how tolvar reads it must agree.
QString interpreter_encoding_option(TextEncoding encoding);

// The encoding a file's first bytes suggest: Windows-1252 when they hold a
// byte above 127 that is not part of valid UTF-8, UTF-8 when they hold valid
// multi-byte UTF-8, nothing when they are plain ASCII (either fits).
std::optional<TextEncoding> guess_encoding(const QByteArray& sample);

// The first bytes of a file (its name as the bytes on disk), enough to guess
// its encoding; empty when it cannot be read.
QByteArray file_sample(const QByteArray& path);

// A text in an encoding; nothing when a character has no byte there (then
// `unfit`, when given, receives the first such character).
std::optional<QByteArray> encode_text(const QString& text, TextEncoding encoding,
                                      QString* unfit = nullptr);

// Bytes in an encoding as text (bytes that are not valid UTF-8 are shown as
// the replacement character).
QString decode_text(const QByteArray& bytes, TextEncoding encoding);

}  // namespace vorlix
