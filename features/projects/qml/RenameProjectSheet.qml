import Pindrel.Projects

// The sheet that renames one project, shown by the projects screen.
NameSheet {}
