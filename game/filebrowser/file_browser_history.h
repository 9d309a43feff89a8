#pragma once
// FileBrowser_History: the browser's back/forward list of the folders opened, as the window's
// _tCurrentFolder held them when each opening began ("Root" for the drive list).
//
// Every opening appends — a listing records the folder being opened, a drive-list opening the
// folder being left — and an opening after going back drops the forward entries. Openings
// the history makes itself are not recorded. The list has no length limit.
//
// Start subscribes to the folder model's _tOnFolderStartOpen; openings before that are not
// recorded.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/ui/uncopied.h"

namespace lintas {

class FileBrowser_History : public engine::Component {
 public:
  std::vector<std::string> _tHistory;
  int _iCurrentPointer = 0;
  bool _bIgnoreHistory = false;

  void GoToPrevious() { GoTo(_iCurrentPointer - 1); }
  void GoToNext() { GoTo(_iCurrentPointer + 1); }
  void GoTo(int iPointer);
  void SetNextEntry();

  void Start() override;
  void OnDestroy() override;

  static void Describe(engine::ClassBuilder<FileBrowser_History>& c);

 private:
  engine::Uncopied<int> listener_;
};

}  // namespace lintas
