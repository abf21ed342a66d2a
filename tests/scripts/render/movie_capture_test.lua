-- Movie capture through the real program: the two editor commands make an empty movie file.
loadScript("Data/testlib/check.lua")

local folder = os.getenv("QVX7_APP_FOLDER")

qvx7_BuildQuickTimeMovie_si(folder .. "Data/capture.mov", 25)
check.eq(check.readFile("Data/capture.mov"), "", "the file is made empty at the start")
qvx7_EndVideoCapturing()
local bytes = check.readFile("Data/capture.mov") or ""
check.eq(#bytes, 136, "file-type atom and movie atom")
check.eq(bytes:sub(5, 12), "ftypqt  ", "a movie file")
check.eq(bytes:sub(25, 28), "moov", "with its movie")
qvx7_EndVideoCapturing()
check.eq(#(check.readFile("Data/capture.mov") or ""), 136, "a second end changes nothing")

check.finish()
