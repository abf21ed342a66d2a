-- Begin of auto-script
loadMesh("Data/Levels/t//./level mesh a.wtf")
loadMesh("Data:Levels:x/../t/q \"x\" \\ \000\n.wtf")
gObjects={}
-- End of auto-script
loadMesh("user.wtf")
