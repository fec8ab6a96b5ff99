// Reading a value straight from its JSON text, without a tree: the mirror of
// TextWriter. Codec<T>::Read takes either a tree node or a TextReader, and
// walks a text in document order as it walks a tree. The text is read as
// strictly as Parse reads it: RFC 8259, strings of valid UTF-8, at most
// MaxDepth levels; the first fault ends the reading (TextReader::Malformed).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/json/Writers.h"

namespace engine::json {

class TextReader {
 public:
  // Thrown at the first fault of the text, out of the value being read.
  struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  explicit TextReader(std::string_view text);

  // True when the next value is an object (nothing is read).
  bool AtObject();
  // True, having read it, when the next value is null.
  bool TakeNull();
  // True, having read the bracket, when the next value is an array (an object).
  // Then NextItem (NextMember) comes next, until it returns false.
  bool EnterArray();
  bool EnterObject();
  // True when the open array has another item, which is the next value; false
  // once it has closed.
  bool NextItem();
  // True with the next member's name in `name`, its value being the next value;
  // false once the open object has closed.
  bool NextMember(std::string& name);
  // True, with its text in `out`, when the next value is a string.
  bool TakeString(std::string& out);
  // The next value whole, as a tree.
  Json Take();
  // Reads the next value and drops it.
  void Skip() { (void)Take(); }
  // Checks that nothing but white space follows the value read.
  void End();
  // A string read so far held the character NUL (written "\u0000").
  bool HeldNul() const { return heldNul_; }
  // The text has been found malformed.
  bool Failed() const { return failed_; }

 private:
  [[noreturn]] void Fail(const char* what);
  char Peek();  // the next character after white space, 0 at the end
  void Expect(char c);
  void Open();
  void Close();
  void ReadString(std::string& out);
  void ReadEscape(std::string& out);
  void ReadUtf8(std::string& out);
  unsigned ReadHex4();
  Json ReadNumber();
  void ReadLiteral(std::string_view word);

  std::string_view text_;
  size_t at_ = 0;
  int depth_ = 0;
  bool opened_ = false;  // an array or object has just opened: its first item or member needs no comma
  bool heldNul_ = false;
  bool failed_ = false;
};

}  // namespace engine::json
