// Model files of the renderer's tests, as text.
#pragma once

#include <string>

// A box from lo to hi on every axis (a unit box by default) with one material given by its
// property lines.
inline std::string BoxModel(const std::string &properties, int propertyCount, float lo = 0, float hi = 1)
{
    const std::string low = std::to_string((int)(lo * 660)), high = std::to_string((int)(hi * 660));
    std::string text = "Quorvex Mdl\n0\n#Author: tests\n#Date: today\n#Notes: a box\n#PNG: 0\n\n#Bones:\n0\n#Vertices:\n8\n";
    for (int i = 0; i < 8; i++)
        text += (i & 4 ? high : low) + "," + (i & 2 ? high : low) + "," + (i & 1 ? high : low) + ",0\n";
    text += "#Paths:\n0\n#Groups:\n0\n#BoneOrientations:\n0\n#Edges:\n0\n#Materials:\n1\nSide\n" +
            std::to_string(propertyCount) + "\n" + properties + "12\n";
    const int faces[12][3] = {{0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}, {0, 1, 3}, {0, 3, 2},
                              {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1}, {2, 3, 7}, {2, 7, 6}};
    for (const auto &f : faces)
        text += std::to_string(f[0]) + "," + std::to_string(f[1]) + "," + std::to_string(f[2]) + ",0,0,1,0,1,1\n";
    return text + "#Animations:\n0\n";
}

// A strip two units long along x and 0.3 high, facing +z: its first half hangs on bone Upper and
// spans the joint at x = 1 (bending triangles), its second half hangs on bone Lower.
inline std::string ArmModel()
{
    return "Quorvex Mdl\n0\n#Author: tests\n#Date: today\n#Notes: an arm\n#PNG: 0\n\n"
           "#Bones:\n2\nUpper\nLower\n0,1\n2,2\n#Vertices:\n6\n"
           "0,0,0,1\n0,198,0,1\n660,0,0,2\n660,198,0,2\n1320,0,0,2\n1320,198,0,2\n"
           "#Paths:\n0\n#Groups:\n0\n#BoneOrientations:\n0\n#Edges:\n0\n#Materials:\n1\nSkin\n3\n"
           "lux=true\ncolor=0.900000,0.600000,0.300000,1.000000\nsmooth=0\n4\n"
           "0,2,3,0,0,1,0,1,1\n0,3,1,0,0,1,1,0,1\n2,4,5,0,0,1,0,1,1\n2,5,3,0,0,1,1,0,1\n#Animations:\n0\n";
}

// Two triangles side by side facing +z, x from -1 to 1, y from 0 to 1: the left one in material
// "Left", the right one in material "Right", each unlit in its colour (r, g, b).
inline std::string TwoMaterialModel(const std::string &left, const std::string &right)
{
    return "Quorvex Mdl\n0\n#Author: tests\n#Date: today\n#Notes: two halves\n#PNG: 0\n\n#Bones:\n0\n#Vertices:\n6\n"
           "-660,0,0,0\n0,0,0,0\n-330,660,0,0\n0,0,0,0\n660,0,0,0\n330,660,0,0\n"
           "#Paths:\n0\n#Groups:\n0\n#BoneOrientations:\n0\n#Edges:\n0\n#Materials:\n2\n"
           "Left\n2\nlux=true\ncolor=" + left + ",1\n1\n0,1,2,0,0,1,0,1,1\n"
           "Right\n2\nlux=true\ncolor=" + right + ",1\n1\n3,4,5,0,0,1,0,1,1\n#Animations:\n0\n";
}
