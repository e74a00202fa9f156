/*
 * Maps an HRESULT to a string literal through one switch, so callers have nothing to free.
 */
#include "app/HResultName.h"

const char* HResultName(HRESULT iAnswer) {
  switch (iAnswer) {
  case S_OK:
    return "S_OK";
  case S_FALSE:
    return "S_FALSE";
  case E_FAIL:
    return "E_FAIL";
  case E_INVALIDARG:
    return "E_INVALIDARG";
  case E_NOTIMPL:
    return "E_NOTIMPL";
  default:
    return "failed";
  }
}
