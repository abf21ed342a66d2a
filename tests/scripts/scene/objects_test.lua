-- Objects, groups, joints, blank textures and text boxes through make, get and delete in the real
-- program, with the crate model of the test models folder.
loadScript("Data/testlib/check.lua")

gObjects, gOLT = {}, {}
gObjects[1], gObjects[2] = {tag = "first"}, {tag = "second"}

-- Objects: numbered from 1, named after the model with the next free number, entered in gOLT.
check.eq(make(qvx7_object, "crate"), 1, "first object")
check.eq(make(qvx7_object, "crate.wtf"), 2, "the same model named with its extension")
check.eq(gOLT.o1, gObjects[1], "gOLT.o1")
check.eq(gOLT.o2, gObjects[2], "gOLT.o2")
check.eq(get(qvx7_object, "crate2"), 2, "found by name")
check.eq(get(qvx7_object, "crate3"), nil, "no such object")
check.eq(make(qvx7_object, "crate.WTF"), 0, "the extension compares case-sensitively")
check.eq(make(qvx7_object, "nothing"), 0, "a missing model")
check.eq(make("2", "crate"), 3, "the kind as a numeric text")

-- Deleting object 1 of three renumbers the others; the freed name is taken again.
delete(qvx7_object, 1)
check.eq(get(qvx7_object, "crate2"), 1, "crate2 moved down")
check.eq(get(qvx7_object, "crate3"), 2, "crate3 moved down")
check.eq(make(qvx7_object, "crate"), 3, "a new object after the delete")
check.eq(get(qvx7_object, "crate1"), 3, "the freed name is reused")
delete(qvx7_object, 0)
delete(qvx7_object, 4)
check.eq(get(qvx7_object, "crate1"), 3, "numbers outside the count delete nothing")

-- Bones and materials of an object's model, and the level's materials.
check.eq(type(get(qvx7_bone, 1, 0)), "userdata", "the root bone by number")
check.eq(get(qvx7_bone, 1, "Nobody"), get(qvx7_bone, 1, 0), "an unknown bone name gives the root")
check.eq(get(qvx7_bone, 9, 0), nil, "no object, no bone")
check.eq(type(get(qvx7_material, 1, 1)), "userdata", "the crate's material")
check.eq(get(qvx7_material, 1, 2), nil, "past the crate's materials")
check.eq(type(get(qvx7_material, 0, 1)), "userdata", "level material 1")
check.that(get(qvx7_material, 1, 1) ~= get(qvx7_material, 0, 1), "object and level materials differ")

-- Groups: one per name; an unknown name gives the null handle, which delete ignores.
local g = make(qvx7_group, "G")
check.eq(type(g), "userdata", "a group handle")
check.eq(make(qvx7_group, "G"), g, "the same name gives the same group")
check.eq(get(qvx7_group, "G"), g, "found by name")
local none = get(qvx7_group, "H")
check.that(none ~= nil and type(none) == "userdata", "the null handle is not nil")
delete(qvx7_group, none)
delete(qvx7_group, g)
check.that(get(qvx7_group, "G") ~= g, "the deleted group is gone")
delete(qvx7_group, g)  -- a stale handle does nothing

-- Joints: pins default when left out; deleting an object drops the joints on its body.
local hinge = make(qvx7_joint, 1, 0, QVX7_HINGE, 0, 0, 0)
check.eq(type(hinge), "userdata", "a hinge against the world")
local ball = make(qvx7_joint, 1, 2, 0, 0, 1, 0)
check.eq(type(ball), "userdata", "a ball between two objects")
check.eq(make(qvx7_joint, 9, 1, 0, 0, 0, 0), nil, "no joint without object A")
delete(qvx7_joint, hinge)
delete(qvx7_joint, hinge)
delete(qvx7_object, 1)
delete(qvx7_joint, ball)

-- Blank textures and text boxes.
check.eq(make(qvx7_texture, "Tex:blank", 4, 4), "Tex/blank", "a blank texture")
check.eq(make(qvx7_texture, "Tex:blank", 0, 0), "Tex/blank", "an existing name makes nothing")
check.eq(make(qvx7_texture, "Tex:empty", 0, 4), nil, "a width below 1 is refused")
check.eq(make(qvx7_texture, "Tex:huge", 1e9, 4), nil, "a width above the maximum is refused")
check.eq(make(qvx7_text_box, "Data/FontPngs/default32_1.png"), 1, "the first text box")
check.eq(qvx7_GetNumberOfTextboxes__i(), 1, "one text box")

-- Unknown kinds and missing arguments never raise.
check.eq(make(99), nil, "make of kind 99")
check.eq(get(99), nil, "get of kind 99")
check.eq(check.pack(delete(99)).n, 0, "delete returns nothing")
for _, f in ipairs({make, get, delete}) do
  check.that(pcall(f), "no arguments")
  check.that(pcall(f, qvx7_joint, {}, {}), "tables as arguments")
end

-- The editor commands on objects and groups.
check.eq(qvx7_GetObjectsList__s(), "crate3\ncrate1", "the object list")
check.eq(qvx7_GetNumberOfPolys__i(), 24, "the crates' triangles")
local listed = make(qvx7_group, "Listed")
check.eq(qvx7_GetGroupsList__s(), "Listed\n", "the group list")
delete(qvx7_group, listed)
qvx7_DeleteObject_i(3)
qvx7_DeleteObject_i(0)
check.eq(qvx7_GetObjectsList__s(), "crate3\ncrate1", "numbers outside the count delete nothing")
qvx7_DeleteObject_i(1)
check.eq(qvx7_GetObjectsList__s(), "crate1", "object 1 deleted")
-- The object's info text: read, written back with a new name, place, turn and size.
check.eq(qvx7_GetObjectInfo_s_s("nobody"), "", "no such object")
qvx7_SetObjectInfo_2s("crate1", "box\n1.5,2,3\n0,90,0\n200,0,50\n")
check.eq(qvx7_GetObjectInfo_s_s("box"),
         "box\n1.500000,2.000000,3.000000\n0.000000,90.000000,0.000000\n200.000000,100.000000,50.000000\n",
         "the info text after the change")
qvx7_SetObjectInfo_2s("box", "crate1\n7")  -- a text cut short: the fields it lacks keep their values
check.eq(qvx7_GetObjectInfo_s_s("crate1"),
         "crate1\n7.000000,2.000000,3.000000\n0.000000,90.000000,0.000000\n200.000000,100.000000,50.000000\n",
         "only the name and x changed")
check.eq(make(qvx7_object, "crate"), 2, "crate2")
qvx7_SetObjectInfo_2s("crate1", "crate2\n0,0,0\n0,0,0\n100,100,100\n")
check.eq(get(qvx7_object, "crate1"), 1, "a taken name keeps the old one")

-- The commands on an object's bones, materials and model, by object name.
check.that(qvx7_GetObjectModelPath_s_s("crate1"):find("Data/WTF/crate.wtf", 1, true), "the model path")
check.eq(qvx7_GetObjectBonesList_s_s("crate1"), "None 0\n", "the root bone alone")
qvx7_SetObjectBoneInfo_2s6f("crate1", "Nobody", 1, 2, 3, 10, 20, 30)
check.eq(table.concat({qvx7_GetObjectBoneInfo_2s_6f("crate1", "None")}, ","), "1,2,3,10,20,30",
         "an unknown bone name addresses the root")
check.eq(qvx7_GetObjectMaterialsList_s_s("crate1"), "Wood", "the crate's material")
qvx7_SetObjectMaterialName_sis("crate1", 1, "Oak")
qvx7_SetObjectMaterialName_sis("crate1", 2, "Pine")
check.eq(qvx7_GetObjectMaterialsList_s_s("crate1"), "Oak", "renamed; material 2 does not exist")
check.eq(qvx7_GetObjectMaterialInfo_si_s("crate1", 1):match("^[^\n]*"), "Oak", "the material text starts with its name")
check.eq(type(qvx7_GetObjectModelAnimOffset_s_i("crate1")), "number", "the animation offset")
for _, command in ipairs({qvx7_GetObjectModelPath_s_s, qvx7_GetObjectBonesList_s_s, qvx7_GetObjectMaterialsList_s_s}) do
  check.eq(command("nobody"), "", "no such object")
end
qvx7_ClearScene_b(false)
check.eq(qvx7_GetObjectsList__s(), "", "no object after the clear")
make(qvx7_object, "crate")
make(qvx7_object, "crate")
make(qvx7_object, "crate")

-- The scene clear in both depths removes every object and group; objects are named from 1 again.
make(qvx7_group, "G2")
delete(qvx7_scene, false)
check.eq(get(qvx7_object, "crate2"), nil, "the objects are gone")
check.that(get(qvx7_group, "G2") ~= nil and get(qvx7_group, "G2") == get(qvx7_group, "none"), "the groups are gone")
check.eq(qvx7_GetNumberOfTextboxes__i(), 0, "the text boxes are gone")
check.eq(make(qvx7_object, "crate"), 1, "the first object again")
check.eq(get(qvx7_object, "crate1"), 1, "named from 1 again")
for i = 1, 100 do
  make(qvx7_object, "crate")
  make(qvx7_group, "G" .. i)
  delete(qvx7_scene, i % 2 == 0)
end
check.eq(make(qvx7_object, "crate"), 1, "after a hundred clears")
check.finish()
