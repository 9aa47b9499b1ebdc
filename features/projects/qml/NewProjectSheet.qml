import Pindrel.Projects

// The sheet that names a new project, shown by the switcher and the projects screen.
NameSheet {}
