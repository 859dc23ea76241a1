// The yardstick for the program's start-up: a main() that does nothing, linked against every library
// the game links, so its run time is what loading and linking them costs before any code of ours runs.
int main() { return 0; }
