/*
 * Lets tests check the order of lifecycle calls: several recorders can append to one journal, and
 * their labels tell the entries apart.
 */
#pragma once
// A component that writes each lifecycle call it receives into a shared journal.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace bw::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  int value = 0;

 private:
  // Label "M" and hook "Update" give "M.Update".
  void Note(const char* hook) { journal_->push_back(label_ + "." + hook); }
  // Not owned; it must outlive the component, whose last entries come during its destruction.
  Journal* journal_;
  std::string label_;
};

}  // namespace bw::test
