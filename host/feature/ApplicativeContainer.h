// Applicative containers of a document, reached by name, and the container "KVRQylOKBCont"
// that tells whether a part is one of its parts.
#pragma once

#include "feature/Container.h"
#include "feature/KVRDocument.h"
#include "feature/KVRIZqmQylInformation.h"

// The applicative container of that name of the document, asked for iIID into *oContainer.
KVR_EXPORT HRESULT KVRGetApplicativeContainer(KVRDocument* iDocument, const char* iName,
                                              const IID& iIID, void** oContainer);

namespace kvrhost {

class KVR_EXPORT QylOKBContainer : public Container, public KVRIZqmQylInformation {
  KVR_DECLARE_CLASS(QylOKBContainer, Container, KVRIZqmQylInformation)
public:
  static constexpr const char* kName = "KVRQylOKBCont";
  QylOKBContainer();

  // What the information query answers.
  void SetAnswer(HRESULT iResult, unsigned char iFlag) {
    _result = iResult;
    _flag = iFlag;
  }

  HRESULT GetQylInformation(unsigned char& oFlag, KVRUnicodeString& ioText) override;

private:
  HRESULT _result = S_OK;
  unsigned char _flag = 1;
};

} // namespace kvrhost
