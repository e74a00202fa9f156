// The settings of the annotation editor, reached as the component
// "KVRTPSEditorUIQDMSettingCtrl". Each getter writes its byte only when the setting can be read,
// so the caller's value is the default. The interface has 186 places; those that no caller here
// reads answer E_NOTIMPL.
#pragma once

#include "om/KVRHandler.h"

// Fixes the call layout through which callers read three on/off settings of the annotation editor,
// at positions 6, 10 and 186. Those three getters are pure virtual, so a concrete settings class
// must supply them; the positions between them are filled by parameterless methods with a body,
// which it may leave alone. The order of the declarations is the contract: callers and
// implementers are compiled against it separately, and a method moved, added or dropped in the
// middle shifts all that follow. A caller sets its variable to the default it wants, calls the
// getter and then uses the variable. The getters do not depend on one another and can be called in
// any order.
class KVR_EXPORT KVRITPSEditorUIQDMSettingAtt : public virtual KVRBaseUnknown {
  // Takes the class and its base but no identifier text, unlike the interfaces declared with
  // KVR_DECLARE_INTERFACE_BASE. The two names must match the class line above. Because the base is
  // virtual, C++ does not allow a static_cast from a KVRBaseUnknown pointer down to this
  // interface.
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSEditorUIQDMSettingAtt, KVRBaseUnknown)
public:
  // positions 1 to 5
  virtual HRESULT SettingReserved1() { return E_NOTIMPL; }
  // The number in a placeholder's name is its position, counted from the first method this class
  // declares; methods inherited from KVRBaseUnknown are not counted. The names also differ for a
  // reason: a class cannot declare two methods with the same name and parameters, and some
  // compilers group overloads of one name together in the method table, which would break the
  // order.
  virtual HRESULT SettingReserved2() { return E_NOTIMPL; }
  // E_NOTIMPL is a failure code, so a caller that lands here sees FAILED() hold. With no
  // parameters and no access to members, the body has no effect on the caller's variables or on
  // the object.
  virtual HRESULT SettingReserved3() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved4() { return E_NOTIMPL; }
  // Ends the first run: five placeholders stand before GetMarkNonSemanticAnnotations, which makes
  // it the sixth method.
  virtual HRESULT SettingReserved5() { return E_NOTIMPL; }
  // position 6: the setting MarkNonSemanticAnnotations.
  virtual HRESULT GetMarkNonSemanticAnnotations(KVRBoolean& oValue) = 0;
  // positions 7 to 9
  virtual HRESULT SettingReserved7() { return E_NOTIMPL; }
  // The numbering resumes at 7 because the getter above uses up 6. No SettingReserved6 exists, and
  // for the same reason there is no SettingReserved10 or SettingReserved186.
  virtual HRESULT SettingReserved8() { return E_NOTIMPL; }
  // Position check: 5 placeholders, 1 getter and these 3 placeholders make 9, so the next getter
  // is at 10.
  virtual HRESULT SettingReserved9() { return E_NOTIMPL; }
  // position 10: the setting ShowParametersUnderAnnotations.
  virtual HRESULT GetShowParametersUnderAnnotations(KVRBoolean& oValue) = 0;
  // positions 11 to 185
  virtual HRESULT SettingReserved11() { return E_NOTIMPL; }
  // The long run has 185 - 11 + 1 = 175 placeholders. Any entry can be checked by counting what
  // precedes it: 5 placeholders, 1 getter, 3 placeholders, 1 getter and SettingReserved11 make 11,
  // so this one is the twelfth.
  virtual HRESULT SettingReserved12() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved13() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved14() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved15() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved16() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved17() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved18() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved19() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved20() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved21() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved22() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved23() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved24() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved25() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved26() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved27() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved28() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved29() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved30() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved31() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved32() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved33() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved34() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved35() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved36() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved37() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved38() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved39() { return E_NOTIMPL; }
  // To give a position in this run a real getter, replace its placeholder on the spot rather than
  // adding a method beside it. Replacing SettingReserved40, for example, leaves 39 methods before
  // it and the later positions unchanged, while an added line would push SettingReserved41 to 42
  // and the last getter to 187.
  virtual HRESULT SettingReserved40() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved41() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved42() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved43() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved44() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved45() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved46() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved47() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved48() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved49() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved50() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved51() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved52() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved53() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved54() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved55() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved56() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved57() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved58() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved59() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved60() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved61() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved62() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved63() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved64() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved65() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved66() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved67() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved68() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved69() { return E_NOTIMPL; }
  // A placeholder replaced by a pure virtual getter makes existing implementing classes abstract
  // until they define it. A getter that keeps a body returning E_NOTIMPL lets them compile as they
  // are, and callers then stay on their own default as long as the body leaves the argument alone.
  virtual HRESULT SettingReserved70() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved71() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved72() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved73() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved74() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved75() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved76() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved77() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved78() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved79() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved80() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved81() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved82() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved83() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved84() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved85() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved86() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved87() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved88() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved89() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved90() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved91() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved92() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved93() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved94() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved95() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved96() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved97() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved98() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved99() { return E_NOTIMPL; }
  // A getter put in place of a placeholder changes the parameters expected at that position, even
  // though the position itself stays the same. Callers and implementers of that position must
  // therefore be rebuilt together; code that uses other positions is not affected.
  virtual HRESULT SettingReserved100() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved101() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved102() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved103() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved104() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved105() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved106() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved107() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved108() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved109() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved110() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved111() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved112() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved113() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved114() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved115() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved116() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved117() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved118() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved119() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved120() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved121() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved122() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved123() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved124() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved125() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved126() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved127() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved128() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved129() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved130() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved131() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved132() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved133() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved134() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved135() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved136() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved137() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved138() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved139() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved140() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved141() { return E_NOTIMPL; }
  // Deleting a placeholder because nothing calls it is not harmless. Without SettingReserved142,
  // the entries from 143 on move up by one and GetSortCapturesAndViewsByName drops to 185, while
  // callers already compiled would still look for it at 186.
  virtual HRESULT SettingReserved142() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved143() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved144() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved145() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved146() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved147() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved148() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved149() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved150() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved151() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved152() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved153() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved154() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved155() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved156() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved157() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved158() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved159() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved160() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved161() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved162() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved163() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved164() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved165() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved166() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved167() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved168() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved169() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved170() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved171() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved172() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved173() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved174() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved175() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved176() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved177() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved178() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved179() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved180() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved181() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved182() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved183() { return E_NOTIMPL; }
  virtual HRESULT SettingReserved184() { return E_NOTIMPL; }
  // Closes the run just before the last getter. The total agrees: 5 + 3 + 175 = 183 placeholders
  // and 3 getters give 186 methods. A further setting can be declared after the last getter
  // without moving any existing position.
  virtual HRESULT SettingReserved185() { return E_NOTIMPL; }
  // position 186: the setting SortCapturesAndViewsByName.
  virtual HRESULT GetSortCapturesAndViewsByName(KVRBoolean& oValue) = 0;
};
// Stands after the closing brace, at file scope, and names the same class as the declaration macro
// inside it; a renamed interface has to be changed in both places.
KVR_DECLARE_HANDLER(KVRITPSEditorUIQDMSettingAtt);
