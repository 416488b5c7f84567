#pragma once

#include <string>

namespace pdf {

struct DocumentInfo {
  std::string Title, Subject, Keywords, Author, Creator, Producer, CreationDate;
};

// The XMP packet of the document's metadata stream: eighteen lines joined by
// CR. The values go in as they are: the document information of this writer
// has fixed values without XML special characters.
std::string WriteXmpMetadata(const DocumentInfo& info);

}  // namespace pdf
