// The stored preferences in a browser page: no thread to hand the text to.
// The write is to memory (fast), then the data folder is copied out to the
// browser's storage; each save is whole before Submit returns, in order.
#include "platform/Files.h"
#include "platform/PrefsWriter.h"
#include "platform/web/BrowserStorage.h"

PrefsWriter::~PrefsWriter() = default;

uint64_t PrefsWriter::Submit(std::string path, std::string copyPath, std::string text) {
  const uint64_t generation = ++m_next;
  std::string why;
  Result result{generation, Files::WriteFileAtomic(path, text, &why), {}};
  if (!result.ok) result.error = why;
  // The copy second, as on the desktop: one of the two always holds a whole save.
  if (result.ok) Files::WriteFileAtomic(copyPath, text, &why);
  m_result = std::move(result);
  BrowserStorage::Persist();
  return generation;
}

void PrefsWriter::Wait() {}

bool PrefsWriter::Busy() { return false; }

std::optional<PrefsWriter::Result> PrefsWriter::TakeResult() { return std::exchange(m_result, std::nullopt); }

void PrefsWriter::Run() {}
