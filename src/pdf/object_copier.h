#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "pdf_reader.h"

namespace pdf {

// Copies into the output the source objects a text refers to, and what they
// refer to in turn, each source object once per output document. An object's
// output number is reserved before what it refers to is read, so a cycle of
// references ends at an object already numbered, and the objects are taken
// from a queue, not by recursion. Nothing is written here: the objects are
// kept until the caller writes them all, and a copy abandoned half-way gives
// back every number it reserved.
class ObjectCopier {
 public:
  struct CopiedObject {
    int32_t Number;
    std::string Text, Data;
    bool HasStream;
  };

  ObjectCopier(PdfReader& reader, SourceDocument& source, int32_t& lastNumber);
  ~ObjectCopier();
  ObjectCopier(const ObjectCopier&) = delete;
  ObjectCopier& operator=(const ObjectCopier&) = delete;

  // The text with each reference replaced by the output number of its object.
  std::string CopyResources(std::string_view text);
  const std::vector<CopiedObject>& Objects() const { return objects_; }
  // The copy is complete: the numbers stay given.
  void Commit() { committed_ = true; }

 private:
  std::string Rewrite(std::string_view text);
  std::string OutputReference(int32_t number);

  PdfReader& reader_;
  SourceDocument& source_;
  int32_t& lastNumber_;
  const int32_t firstLastNumber_;
  std::vector<int32_t> assigned_;
  std::deque<int32_t> pending_;
  std::vector<CopiedObject> objects_;
  bool committed_ = false;
};

}  // namespace pdf
