#include "system/KVRAllocString.h"

#include <cstddef>
#include <cwchar>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KVR_WIDE_TEXT_CACHE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define KVR_WIDE_TEXT_CACHE 0
#endif
#endif
#ifndef KVR_WIDE_TEXT_CACHE
#define KVR_WIDE_TEXT_CACHE 1
#endif

char* KVRAllocString(int iSize) {
  if (iSize < 0)
    return nullptr;
  return new (std::nothrow) char[static_cast<std::size_t>(iSize) + 1]();
}

void KVRFreeString(char* iText) {
  delete[] iText;
}

#if KVR_WIDE_TEXT_CACHE

namespace {

// Short wide texts (labels, names) are handed out and freed by the thousand when a set is
// read: their blocks are kept for the next ones instead of going back to the allocator each
// time. Each block has a header word before its text: its room, or the next kept block while
// it waits. Builds with a memory checker go straight to the allocator, so that it still sees
// every text's life.
constexpr std::size_t kShortRoom = 14;
constexpr std::size_t kKeptBlocks = 256;

union Header {
  std::size_t room;
  Header* next;
};

// Trivial, so that a thread finds its blocks without a lookup or a first-use check; the few
// blocks a thread keeps go with the process.
struct KeptBlocks {
  Header* first;
  std::size_t count;
};

// The library is loaded with the program: its threads' variables lie at fixed places.
__attribute__((tls_model("initial-exec"))) constinit thread_local KeptBlocks tKept = {nullptr, 0};

wchar_t* TextOf(Header* iHeader) {
  return reinterpret_cast<wchar_t*>(iHeader + 1);
}

} // namespace

wchar_t* KVRAllocWideString(int iSize) {
  if (iSize < 0)
    return nullptr;
  const std::size_t size = static_cast<std::size_t>(iSize) + 1;
  Header* header = nullptr;
  KeptBlocks& kept = tKept;
  if (size <= kShortRoom && kept.first) {
    header = kept.first;
    kept.first = header->next;
    --kept.count;
  } else {
    const std::size_t room = size <= kShortRoom ? kShortRoom : size;
    header =
        reinterpret_cast<Header*>(new (std::nothrow) char[sizeof(Header) + room * sizeof(wchar_t)]);
    if (!header)
      return nullptr;
  }
  header->room = size <= kShortRoom ? kShortRoom : size;
  wchar_t* text = TextOf(header);
  if (size <= kShortRoom)
    for (std::size_t at = 0; at < kShortRoom; ++at)
      text[at] = 0;
  else
    std::wmemset(text, 0, size);
  return text;
}

void KVRFreeWideString(wchar_t* iText) {
  if (!iText)
    return;
  Header* header = reinterpret_cast<Header*>(iText) - 1;
  KeptBlocks& kept = tKept;
  if (header->room == kShortRoom && kept.count < kKeptBlocks) {
    header->next = kept.first;
    kept.first = header;
    ++kept.count;
    return;
  }
  delete[] reinterpret_cast<char*>(header);
}

#else

wchar_t* KVRAllocWideString(int iSize) {
  if (iSize < 0)
    return nullptr;
  return new (std::nothrow) wchar_t[static_cast<std::size_t>(iSize) + 1]();
}

void KVRFreeWideString(wchar_t* iText) {
  delete[] iText;
}

#endif
