/*
 * Builds the XMP metadata packet of a document from its DocumentInfo. The text is a fixed sequence
 * of lines with three description blocks, one per schema, filled with the document's fields and
 * joined by CR.
 */
#include "xmp.h"

namespace pdf {

namespace {

// Namespace names are identifiers compared character by character, so a changed slash or hash
// makes a different schema.
constexpr const char* rdfNamespace = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr const char* ixNamespace = "http://ns.adobe.com/iX/1.0/";
constexpr const char* dcNamespace = "http://purl.org/dc/elements/1.1/";
constexpr const char* pdfNamespace = "http://ns.adobe.com/pdf/1.3/";
constexpr const char* xapNamespace = "http://ns.adobe.com/xap/1.0/";

// D:YYYYMMDDHHmmSS+01'00' as YYYY-MM-DDTHH:mm:SS+01:00.
std::string XmpDate(const std::string& d) {
  // The seconds end at character 16; a shorter date cannot be cut up and is returned unchanged.
  if (d.size() < 16) return d;
  return d.substr(2, 4) + "-" + d.substr(6, 2) + "-" + d.substr(8, 2) + "T" + d.substr(10, 2) + ":" +
         d.substr(12, 2) + ":" + d.substr(14, 2) + "+01:00";
}

// Only opens the element: the list of lines must close each one itself. The namespace is declared
// both as the default and under the prefix.
std::string Description(const std::string& ns, const std::string& prefix) {
  return "  <rdf:Description about='' xmlns='" + ns + "' xmlns:" + prefix + "='" + ns + "'>";
}

}  // namespace

std::string WriteXmpMetadata(const DocumentInfo& info) {
  // One converted date serves both the metadata date and the creation date.
  const std::string t = XmpDate(info.CreationDate);
  const std::string lines[] = {
      "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>",
      std::string("<rdf:RDF xmlns:rdf='") + rdfNamespace + "' xmlns:iX='" + ixNamespace + "'>",
      Description(dcNamespace, "dc"),
      "     <dc:title><rdf:Alt><rdf:li xml:lang='x-default'>" + info.Title + "</rdf:li></rdf:Alt></dc:title>",
      "     <dc:description><rdf:Alt><rdf:li xml:lang='x-default'>" + info.Subject +
          "</rdf:li></rdf:Alt></dc:description>",
      "     <dc:creator><rdf:Seq><rdf:li>" + info.Author + "</rdf:li></rdf:Seq></dc:creator>",
      "  </rdf:Description>",
      Description(pdfNamespace, "pdf"),
      "     <pdf:Producer>" + info.Producer + "</pdf:Producer>",
      "     <pdf:Keywords>" + info.Keywords + "</pdf:Keywords>",
      "  </rdf:Description>",
      Description(xapNamespace, "xap"),
      "    <xap:MetadataDate>" + t + "</xap:MetadataDate>",
      "    <xap:CreateDate>" + t + "</xap:CreateDate>",
      "    <xap:CreatorTool>" + info.Creator + "</xap:CreatorTool>",
      "  </rdf:Description>",
      "</rdf:RDF>",
      "<?xpacket end='r'?>",
  };
  std::string packet;
  for (const std::string& line : lines) {
    // The CR goes before each line but the first, so the packet does not end with one.
    if (!packet.empty()) packet += '\r';
    packet += line;
  }
  return packet;
}

}  // namespace pdf
