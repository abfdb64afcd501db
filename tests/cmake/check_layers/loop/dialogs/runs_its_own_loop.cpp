// A dialog that runs its box's loop itself, not through the program's one door.
void AskAndWait(QDialog& box) { box.exec(); }
