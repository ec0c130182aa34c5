// An editor that may refuse the text it is left with (a value its field cannot hold): it tells
// the user why and shows its last good value again. A window that commits the editor being typed
// in before it saves asks whether that commit was refused, and then does not save, so that the
// user can correct what he typed.
#pragma once

namespace vex::client {

class RefusingEditor {
 public:
  bool Refused() const { return refused_; }
  void ForgetRefusal() { refused_ = false; }

 protected:
  ~RefusingEditor() = default;
  void Refuse() { refused_ = true; }

 private:
  bool refused_ = false;
};

}  // namespace vex::client
