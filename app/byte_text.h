// Where byte strings meet Qt strings. Texts are bytes of any value; a control
// shows each byte as the character with the same code (Latin-1), so a 50-byte
// prefix is 50 characters whatever the bytes, and text read back from a
// control maps the same way (a character above 255 becomes '?').
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace app {

QString ToQt(std::string_view bytes);
std::string FromQt(const QString& text);

}  // namespace app
