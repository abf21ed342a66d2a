-- Begin of auto-script
loadMesh(qvx7_LevelFolder() .. "level mesh b.wtf")
loadMesh(qvx7_LevelFolder() .. "../b/x \"y\" \\ .wtf")
loadMesh(qvx7_LevelFolder() .. "unclosed
-- End of auto-script
loadMesh(qvx7_LevelFolder() .. "user.wtf")
