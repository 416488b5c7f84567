/*
 * Renumbers the references in a text for the output and collects the objects behind them. Rewrite
 * gets each number from OutputReference, which queues an object on its first mention;
 * CopyResources empties that queue, and each object read there may add more.
 */
#include "object_copier.h"

namespace pdf {

ObjectCopier::ObjectCopier(PdfReader& reader, SourceDocument& source, int32_t& lastNumber)
    : reader_(reader), source_(source), lastNumber_(lastNumber), firstLastNumber_(lastNumber) {}

ObjectCopier::~ObjectCopier() {
  if (committed_) return;
  // The counter goes back to its value at construction, so nothing else may draw numbers from it
  // while an uncommitted copier exists.
  for (int32_t number : assigned_) source_.Xref[number].OutputNumber = 0;
  lastNumber_ = firstLastNumber_;
}

std::string ObjectCopier::CopyResources(std::string_view text) {
  std::string rewritten = Rewrite(text);
  while (!pending_.empty()) {
    const int32_t number = pending_.front();
    pending_.pop_front();
    SourceObject object = reader_.ReadIndirectObject(number, 0, true);
    std::string copied = Rewrite(object.Text);
    if (copied.empty()) copied = "null";
    objects_.push_back(
        {source_.Xref[number].OutputNumber, std::move(copied), std::move(object.Data), object.HasStream});
  }
  return rewritten;
}

std::string ObjectCopier::Rewrite(std::string_view text) {
  std::string rewritten;
  std::size_t copied = 0;
  for (const TextReference& r : ReferencesInText(text)) {
    rewritten.append(text.substr(copied, r.Start - copied));
    rewritten += OutputReference(r.Number);
    copied = r.End;
  }
  rewritten.append(text.substr(copied));
  return rewritten;
}

// A reference to an object the source does not have is null, as a reader of
// the source would take it; any other gets its object's output number.
std::string ObjectCopier::OutputReference(int32_t number) {
  const auto found = source_.Xref.find(number);
  if (number == 0 || found == source_.Xref.end() || found->second.Kind == 0) return "null";
  SourceXrefEntry& entry = found->second;
  // Zero marks an object not yet numbered. With the counter at 7, the first mention yields "8 0 R"
  // and queues the object; later ones only repeat that.
  if (entry.OutputNumber == 0) {
    entry.OutputNumber = ++lastNumber_;
    assigned_.push_back(number);
    pending_.push_back(number);
  }
  return std::to_string(entry.OutputNumber) + " 0 R";
}

}  // namespace pdf
