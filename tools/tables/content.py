"""The game's design content: names, texts and numbers the tables are made from.

Each entry keeps the English and the Simplified Chinese text side by side so the
two table sets never drift apart.
"""

# Gallery categories 1..9: (English, Chinese)
CATEGORIES = {
    1: ("Animals", "动物"),
    2: ("Food", "美食"),
    3: ("Vehicles", "交通工具"),
    4: ("Buildings", "建筑"),
    5: ("Plants", "植物"),
    6: ("Characters", "人物"),
    7: ("Things", "日常物品"),
    8: ("Sea Life", "海洋生物"),
    9: ("Fantasy", "奇幻"),
}

# Level models: name -> (category, English name, Chinese name, English line, Chinese line,
# estimated cubes used until the real model is built).
LEVEL_MODELS = {
    # 1 animals
    "cat": (1, "Cat", "小猫", "Curls up in the sunniest spot of the house.", "总爱窝在家里最暖和的角落。", 700),
    "dog": (1, "Dog", "小狗", "Always happy to see you come home.", "每次你回家，它都开心得摇尾巴。", 800),
    "rabbit": (1, "Rabbit", "兔子", "Long ears, quick feet and a carrot habit.", "长耳朵、飞毛腿，最爱胡萝卜。", 600),
    "pig": (1, "Pig", "小猪", "Pink, round and very fond of mud.", "圆滚滚的粉色小猪，最爱泥巴坑。", 650),
    "cow": (1, "Cow", "奶牛", "Black spots, white milk, lazy afternoons.", "黑白花纹，悠闲地吃着青草。", 1100),
    "chick": (1, "Chick", "小鸡", "A fluffy yellow ball that just hatched.", "刚破壳的小黄毛球。", 350),
    "fox": (1, "Fox", "狐狸", "Clever eyes and a bushy orange tail.", "机灵的眼睛，蓬松的橙色尾巴。", 900),
    "panda": (1, "Panda", "熊猫", "Eats bamboo all day and never hurries.", "整天吃竹子，从来不着急。", 1200),
    "elephant": (1, "Elephant", "大象", "A gentle giant with a trunk for everything.", "温柔的大个子，长鼻子什么都能干。", 1900),
    # 2 food
    "apple": (2, "Apple", "苹果", "Crisp, red and fresh from the tree.", "又红又脆，刚从树上摘下。", 300),
    "banana": (2, "Banana", "香蕉", "A sunny snack in its own wrapper.", "自带包装的阳光小零食。", 320),
    "watermelon": (2, "Watermelon", "西瓜", "The sweetest slice of summer.", "夏天最甜的那一块。", 900),
    "burger": (2, "Burger", "汉堡", "Bun, patty, cheese and a crunchy leaf.", "面包、肉饼、芝士，再加一片生菜。", 800),
    "ice_cream": (2, "Ice Cream", "冰淇淋", "Three scoops, eat it before it melts!", "三个球，快趁它没化之前吃掉！", 500),
    "cake": (2, "Cake", "蛋糕", "Layers of sponge and strawberry cream.", "一层层海绵蛋糕和草莓奶油。", 1000),
    "donut": (2, "Donut", "甜甜圈", "Pink icing and rainbow sprinkles.", "粉色糖霜撒满彩虹糖针。", 550),
    "pizza_slice": (2, "Pizza Slice", "披萨", "Melting cheese on a crispy crust.", "拉丝的芝士，酥脆的饼底。", 600),
    "sushi": (2, "Sushi", "寿司", "Rice, fish and a neat strip of seaweed.", "米饭、鱼片，再卷上一条海苔。", 450),
    # 3 vehicles
    "car": (3, "Car", "小汽车", "Ready for a weekend road trip.", "随时准备出发去周末兜风。", 900),
    "bus": (3, "Bus", "公交车", "Next stop: everywhere in town.", "下一站：城里的每个角落。", 1400),
    "fire_truck": (3, "Fire Truck", "消防车", "Sirens on, ladder up, heroes inside.", "警笛响起，云梯升起，英雄出动。", 1600),
    "tractor": (3, "Tractor", "拖拉机", "Big wheels for muddy fields.", "大轮子，不怕泥泞的田地。", 1200),
    "steam_train": (3, "Steam Train", "蒸汽火车", "Choo choo! Puffing down the line.", "呜呜——冒着白烟驶过铁轨。", 1800),
    "airplane": (3, "Airplane", "飞机", "Wings wide, flying above the clouds.", "展开双翼，在云层之上飞翔。", 1300),
    "helicopter": (3, "Helicopter", "直升机", "Spins its blades and lifts straight up.", "螺旋桨一转，直直地升上天空。", 1100),
    "sailboat": (3, "Sailboat", "帆船", "Catches the wind across the bay.", "乘着海风穿过海湾。", 800),
    "bicycle": (3, "Bicycle", "自行车", "Two wheels, a bell and a basket.", "两个轮子，一个铃铛，一个车筐。", 500),
    # 4 buildings
    "cottage": (4, "Cottage", "小木屋", "A cosy home with a smoking chimney.", "烟囱冒着烟的温馨小屋。", 1300),
    "castle": (4, "Castle", "城堡", "Towers, flags and a drawbridge.", "塔楼、旗帜，还有一座吊桥。", 2500),
    "lighthouse": (4, "Lighthouse", "灯塔", "Guides the ships home at night.", "夜里为船只指引回家的路。", 1000),
    "pagoda": (4, "Pagoda", "宝塔", "Roof upon roof, reaching for the sky.", "一层层飞檐直指天空。", 1700),
    "barn": (4, "Barn", "谷仓", "Red walls and hay to the rafters.", "红色的墙，干草堆到房梁。", 1500),
    "skyscraper": (4, "Skyscraper", "摩天大楼", "Glass and steel high above the street.", "玻璃与钢铁高耸在街道之上。", 1900),
    "igloo": (4, "Igloo", "冰屋", "Built from snow, warm inside.", "用雪砌成，里面却很暖和。", 900),
    "clock_tower": (4, "Clock Tower", "钟楼", "Rings out every hour on the hour.", "每到整点就敲响钟声。", 1400),
    "bakery_shop": (4, "Bakery", "面包店", "Fresh bread every morning.", "每天早上都有新鲜出炉的面包。", 1600),
    # 5 plants
    "tulip": (5, "Tulip", "郁金香", "The first colour of spring.", "春天的第一抹颜色。", 350),
    "sunflower": (5, "Sunflower", "向日葵", "Always turns to face the sun.", "永远朝着太阳微笑。", 600),
    "cactus": (5, "Cactus", "仙人掌", "Prickly outside, blooming on top.", "浑身是刺，头顶却开着花。", 450),
    "palm_tree": (5, "Palm Tree", "椰子树", "Coconuts and a lazy beach breeze.", "椰子和慵懒的海风。", 900),
    "pine_tree": (5, "Pine Tree", "松树", "Green all year, even in the snow.", "一年四季常青，雪中也不例外。", 800),
    "mushroom": (5, "Mushroom", "蘑菇", "A red cap with white spots.", "红色的伞盖，白色的斑点。", 400),
    "rose": (5, "Rose", "玫瑰", "A red bloom for someone special.", "送给特别的人的一朵红玫瑰。", 450),
    "bonsai": (5, "Bonsai", "盆景", "A whole old tree in a little pot.", "小小花盆里的一棵老树。", 700),
    "cherry_tree": (5, "Cherry Tree", "樱花树", "Pink petals drifting on the wind.", "粉色花瓣随风飘落。", 1300),
    # 6 characters
    "robot": (6, "Robot", "机器人", "Beep boop! Friendly and a bit rusty.", "哔哔！友好又有点生锈。", 900),
    "astronaut": (6, "Astronaut", "宇航员", "One small step in a very big suit.", "穿着大大的航天服迈出一小步。", 1100),
    "pirate": (6, "Pirate", "海盗", "Eye patch, hat and a map to treasure.", "眼罩、帽子和一张藏宝图。", 1000),
    "knight": (6, "Knight", "骑士", "Shining armour and a brave heart.", "闪亮的盔甲，勇敢的心。", 1100),
    "wizard": (6, "Wizard", "魔法师", "A starry hat and a spell for every day.", "星星尖帽，每天都有新咒语。", 1000),
    "chef": (6, "Chef", "厨师", "Tall hat, big spoon, tasty smile.", "高高的帽子，大勺子，美味的笑容。", 950),
    "snowman": (6, "Snowman", "雪人", "Carrot nose and a warm red scarf.", "胡萝卜鼻子，暖和的红围巾。", 700),
    "clown": (6, "Clown", "小丑", "Red nose, big shoes, lots of laughs.", "红鼻子，大鞋子，笑声不断。", 1000),
    "ninja": (6, "Ninja", "忍者", "Quiet, quick and hard to spot.", "安静、敏捷，难觅踪影。", 850),
    # 7 things
    "teapot": (7, "Teapot", "茶壶", "Time for a nice cup of tea.", "来喝一杯好茶吧。", 600),
    "guitar": (7, "Guitar", "吉他", "Six strings and a campfire song.", "六根弦，一首篝火旁的歌。", 700),
    "alarm_clock": (7, "Alarm Clock", "闹钟", "Ring ring! Time to get up.", "叮铃铃！该起床啦。", 550),
    "camera": (7, "Camera", "相机", "Say cheese! Click.", "笑一个！咔嚓。", 500),
    "umbrella": (7, "Umbrella", "雨伞", "Keeps the rain off your head.", "为你挡住头顶的雨。", 600),
    "desk_lamp": (7, "Desk Lamp", "台灯", "A warm light for late homework.", "陪你写作业的温暖灯光。", 450),
    "headphones": (7, "Headphones", "耳机", "Your favourite song, turned up.", "把你最爱的歌调大声。", 500),
    "gift_box": (7, "Gift Box", "礼物盒", "What could be inside? Open it!", "里面会是什么呢？快打开看看！", 650),
    "hourglass": (7, "Hourglass", "沙漏", "Watch the sand slip away.", "看着沙子慢慢流走。", 550),
    # 8 sea life
    "fish": (8, "Fish", "小鱼", "Bright scales darting through the reef.", "闪亮的鳞片在珊瑚间穿梭。", 400),
    "octopus": (8, "Octopus", "章鱼", "Eight arms and a lot of hugs.", "八只手臂，好多好多拥抱。", 800),
    "crab": (8, "Crab", "螃蟹", "Walks sideways and waves its claws.", "横着走路，挥舞着大钳子。", 600),
    "turtle": (8, "Turtle", "海龟", "Slow and steady across the ocean.", "慢慢悠悠地游遍大海。", 800),
    "whale": (8, "Whale", "鲸鱼", "The biggest splash in the sea.", "大海里最大的浪花。", 1600),
    "jellyfish": (8, "Jellyfish", "水母", "Floats along like a glowing balloon.", "像发光的气球一样漂浮。", 500),
    "starfish": (8, "Starfish", "海星", "A star that lives under the waves.", "住在海浪下面的星星。", 300),
    "seahorse": (8, "Seahorse", "海马", "Curly tail, tiny fins, proud pose.", "卷卷的尾巴，小小的鳍，神气十足。", 450),
    "dolphin": (8, "Dolphin", "海豚", "Jumps and smiles at every boat.", "对着每条船跳跃微笑。", 900),
    # 9 fantasy
    "dragon": (9, "Dragon", "巨龙", "Guards its gold with a fiery breath.", "用火焰守护它的金子。", 2600),
    "unicorn": (9, "Unicorn", "独角兽", "A rainbow mane and a golden horn.", "彩虹鬃毛，金色独角。", 1500),
    "rocket": (9, "Rocket", "火箭", "Three, two, one, lift off!", "三、二、一，发射！", 1000),
    "ufo": (9, "UFO", "飞碟", "Visitors from a faraway star.", "来自遥远星球的访客。", 900),
    "ghost": (9, "Ghost", "小幽灵", "More giggly than spooky.", "与其说吓人，不如说可爱。", 500),
    "crystal_cluster": (9, "Crystals", "水晶簇", "Glittering gems from a secret cave.", "来自秘密洞穴的闪亮宝石。", 700),
    "treasure_chest": (9, "Treasure Chest", "宝箱", "Gold coins spilling over the edge.", "金币都快溢出来了。", 900),
    "ringed_planet": (9, "Ringed Planet", "星环行星", "A world wearing a hula hoop.", "套着呼啦圈的星球。", 1300),
    "magic_lamp": (9, "Magic Lamp", "神灯", "Rub it and make a wish.", "擦一擦，许个愿吧。", 600),
}

# Locked bonus levels: name -> (category, English name, Chinese name, English line, Chinese line, estimate)
BONUS_MODELS = {
    "peacock": (1, "Peacock", "孔雀", "Shows off a fan of shining feathers.", "开屏展示闪闪发光的羽毛。", 1700),
    "birthday_cake": (2, "Birthday Cake", "生日蛋糕", "Candles lit, make a wish!", "蜡烛点亮了，快许愿吧！", 1500),
    "race_car": (3, "Race Car", "赛车", "The fastest thing on four wheels.", "四个轮子里跑得最快的。", 1300),
    "ferris_wheel": (4, "Ferris Wheel", "摩天轮", "See the whole town from the top.", "从最高处俯瞰整座小镇。", 2000),
    "christmas_tree": (5, "Christmas Tree", "圣诞树", "Lights, baubles and a star on top.", "彩灯、彩球，顶上一颗星。", 1400),
    "phoenix": (9, "Phoenix", "凤凰", "A firebird that rises again and again.", "一次次浴火重生的神鸟。", 2400),
}

# Levels imported from MagicaVoxel files by `voxtool import` (it appends here and reruns the
# generator; the model source is assets/models/imported/<name>.voxsrc). Locked levels like the
# bonus ones, with ids of their own so a later bonus model never renumbers them:
# name -> (category, English name, Chinese name, English line, Chinese line, cubes, level id)
IMPORTED_LEVELS = {
}

# Island models in hand-out order: (model, type, size_x, size_z, daily diamonds, English, Chinese,
# English line, Chinese line)
ISLANDS = [
    ("island_oak_tree", 0, 1, 1, 5, "Oak Tree", "橡树", "Shade for a summer nap.", "夏日午睡的好树荫。"),
    ("island_flower_bed", 0, 1, 1, 5, "Flower Bed", "花坛", "Tulips in every colour.", "开满各色郁金香。"),
    ("island_bench", 0, 1, 1, 5, "Park Bench", "长椅", "Sit down and enjoy the view.", "坐下来欣赏风景吧。"),
    ("island_lamp_post", 0, 1, 1, 6, "Lamp Post", "路灯", "Lights up the island at night.", "夜里照亮整座小岛。"),
    ("island_mailbox", 0, 1, 1, 6, "Mailbox", "邮筒", "Letters from friends far away.", "收到远方朋友的来信。"),
    ("island_pine", 0, 1, 1, 6, "Little Pine", "小松树", "Smells fresh all year round.", "一年四季都清香。"),
    ("island_well", 0, 1, 1, 7, "Wishing Well", "许愿井", "Drop a coin and wish.", "投一枚硬币许个愿。"),
    ("island_dog_house", 0, 1, 1, 7, "Dog House", "狗窝", "A snug home for a good dog.", "给乖狗狗的温暖小窝。"),
    ("island_scarecrow", 0, 1, 1, 7, "Scarecrow", "稻草人", "Keeps the crows away from the corn.", "帮玉米地赶走乌鸦。"),
    ("island_hay_bale", 0, 1, 1, 8, "Hay Bales", "干草堆", "Golden hay stacked high.", "金黄的干草堆得高高的。"),
    ("island_statue", 0, 1, 1, 8, "Statue", "雕像", "A hero carved in stone.", "用石头雕成的英雄。"),
    ("island_market_stall", 0, 2, 1, 12, "Market Stall", "集市摊位", "Fresh fruit, fair prices.", "新鲜水果，童叟无欺。"),
    ("island_swing", 0, 2, 1, 12, "Swing", "秋千", "Higher, higher!", "再高一点，再高一点！"),
    ("island_garden_arch", 0, 2, 1, 13, "Garden Arch", "花园拱门", "Roses climbing over the arch.", "玫瑰爬满了拱门。"),
    ("island_ice_cream_cart", 0, 2, 1, 13, "Ice Cream Cart", "冰淇淋车", "Cold treats on a hot day.", "炎炎夏日的清凉美味。"),
    ("island_pond", 0, 2, 2, 18, "Pond", "池塘", "Lily pads and a lazy frog.", "睡莲叶和一只懒洋洋的青蛙。"),
    ("island_cottage", 0, 2, 2, 20, "Cottage", "小屋", "A cosy home for the islanders.", "岛民们的温馨小家。"),
    ("island_fountain", 0, 2, 2, 20, "Fountain", "喷泉", "Sparkling water in the square.", "广场上波光粼粼的喷泉。"),
    ("island_picnic", 0, 2, 2, 20, "Picnic Spot", "野餐地", "A blanket, a basket, a sunny day.", "一块毯子，一篮食物，一个晴天。"),
    ("island_tent", 0, 2, 2, 21, "Camping Tent", "帐篷", "Stars overhead all night long.", "整夜头顶都是星星。"),
    ("island_windmill", 0, 2, 2, 22, "Windmill", "风车", "Turns the breeze into flour.", "把微风变成面粉。"),
    ("island_greenhouse", 0, 2, 2, 22, "Greenhouse", "温室", "Tomatoes even in winter.", "冬天也能吃到番茄。"),
    ("island_bakery", 0, 2, 2, 23, "Bakery", "面包房", "The island smells of fresh bread.", "整座岛都飘着面包香。"),
    ("island_slide", 0, 2, 2, 23, "Playground Slide", "滑梯", "Whee! Once more!", "嗖——再来一次！"),
    ("island_water_tower", 0, 2, 2, 24, "Water Tower", "水塔", "Fresh water for every garden.", "为每座花园送去清水。"),
    ("island_treehouse", 0, 2, 2, 25, "Treehouse", "树屋", "A secret hideout in the leaves.", "藏在树叶间的秘密基地。"),
    ("island_lighthouse", 0, 2, 2, 26, "Lighthouse", "灯塔", "Guides boats to the island.", "为船只指引小岛的方向。"),
    ("island_clock_tower", 0, 2, 2, 27, "Clock Tower", "钟楼", "Keeps the whole island on time.", "让全岛都准时准点。"),
    ("island_hot_air_balloon", 0, 2, 2, 28, "Hot Air Balloon", "热气球", "Float over the island and wave.", "飘在小岛上空挥挥手。"),
    ("island_barn", 0, 3, 2, 35, "Big Barn", "大谷仓", "Room for every cow and hen.", "每头牛和每只鸡都有地方住。"),
    ("island_carousel", 0, 3, 3, 45, "Carousel", "旋转木马", "Painted horses going round and round.", "彩绘木马转呀转。"),
    ("island_pagoda", 0, 3, 3, 48, "Pagoda", "宝塔", "A tall, peaceful tower.", "一座高大宁静的宝塔。"),
    ("island_castle", 0, 3, 3, 55, "Castle", "城堡", "Every island needs a king.", "每座岛都需要一位国王。"),
    ("island_golden_statue", 1, 1, 1, 20, "Golden Statue", "黄金雕像", "Shines brighter than the sun.", "比太阳还要耀眼。"),
    ("island_rainbow_arch", 1, 2, 1, 30, "Rainbow Arch", "彩虹门", "Walk under it for good luck.", "从下面走过会带来好运。"),
    ("island_crystal_tower", 1, 2, 2, 45, "Crystal Tower", "水晶塔", "Glows softly in every colour.", "散发着七彩的柔光。"),
    ("island_dragon_nest", 1, 2, 2, 50, "Dragon Nest", "龙巢", "A baby dragon naps on its gold.", "小龙宝宝在金子上打盹。"),
    ("island_ufo_pad", 1, 3, 3, 70, "UFO Landing Pad", "飞碟降落台", "Friendly aliens drop by for tea.", "友好的外星人常来喝茶。"),
]

# Launcher skins by id: (voxname, lucktype, lucknum, scale, English, Chinese, English line, Chinese line)
SKINS = [
    ("0", 0, 0, 1.0, "Classic", "经典炮台", "The trusty paint launcher.", "可靠的经典颜料炮台。"),
    ("skin_duck", 1, 300, 1.0, "Rubber Duck", "小黄鸭", "Quack! Paint with a squeak.", "嘎嘎！边叫边喷颜料。"),
    ("skin_frog", 1, 500, 1.0, "Frog", "青蛙", "Leaps into every level.", "一跃跳进每一关。"),
    ("skin_penguin", 1, 800, 1.0, "Penguin", "企鹅", "Cool under pressure.", "再紧张也很淡定。"),
    ("skin_tank", 1, 1200, 1.0, "Paint Tank", "颜料坦克", "Heavy armour, bright colours.", "厚重的装甲，鲜艳的颜色。"),
    ("skin_robot", 2, 10, 1.0, "Robot", "机器人", "Built for perfect aim.", "为精准瞄准而生。"),
    ("skin_rocket", 2, 25, 1.0, "Rocket", "火箭", "Paint at lift-off speed.", "以发射的速度喷涂。"),
    ("skin_dragon", 2, 50, 1.0, "Dragon", "小火龙", "Breathes paint instead of fire.", "喷的不是火，是颜料。"),
    ("skin_unicorn", 2, 80, 1.0, "Unicorn", "独角兽", "Leaves a rainbow behind.", "身后留下一道彩虹。"),
    ("skin_snowman", 4, 3, 1.0, "Snowman", "雪人", "Chilly but cheerful.", "有点冷，但很快乐。"),
    ("skin_panda", 4, 7, 1.0, "Panda", "熊猫", "A week of friendship.", "一周的友谊见证。"),
    ("skin_golden", 4, 15, 1.0, "Golden Launcher", "黄金炮台", "For the most loyal painters.", "献给最忠实的画家。"),
    ("skin_pirate", 5, 1, 1.0, "Pirate Cannon", "海盗火炮", "Arr! Fire the colours!", "啊哈！开炮放颜料！"),
    ("skin_ufo", 5, 2, 1.0, "Flying Saucer", "飞碟", "Beams paint from above.", "从天而降的颜料光束。"),
    ("skin_crystal", 5, 3, 1.0, "Crystal", "水晶炮台", "Sparkles with every shot.", "每一发都闪闪发光。"),
]

# Store skills 1..4: (icon, colour, price, cooldown s, unlock mission, name en, name zh,
# desc en, desc zh, short en, short zh)
STORE = [
    ("icon_bomb", "FF6B5B", 60, 10, 3, "Bomb", "炸弹",
     "Blows up the enemy in the line of fire.", "炸掉火线上的敌人。",
     "Tap to blast an enemy wall out of your way.", "点一下，炸掉挡路的敌人墙。"),
    ("icon_rapid", "FFB627", 50, 20, 5, "Rapid Fire", "连发",
     "Fires on its own for 10 seconds; walls just block the shots.", "自动连射10秒，撞到墙也不会失败。",
     "Sit back and let the launcher paint for you.", "放松一下，让炮台自动帮你画。"),
    ("icon_freeze", "4FC3F7", 50, 15, 8, "Freeze", "冰冻",
     "Stops every enemy for 5 seconds.", "让所有敌人停住5秒。",
     "Freeze the rings and paint in peace.", "冻住圆环，安心作画。"),
    ("icon_addtime", "7ED957", 40, 25, 12, "Extra Time", "加时",
     "Adds 20 seconds to the clock.", "给倒计时增加20秒。",
     "Running late? Grab 20 more seconds.", "时间不够？再来20秒。"),
]

# Chest prizes: (id, type, rewardtype, rewardid, data, weight, pic, English, Chinese)
BOX = [
    # Row 0 answers the grand slot once every grand prize has been won.
    (0, 1, 0, 0, 50, 10, "box_diamond_m", "50 Diamonds", "50钻石"),
    (1, 1, 0, 0, 20, 30, "box_diamond_s", "20 Diamonds", "20钻石"),
    (2, 1, 0, 0, 30, 25, "box_diamond_s", "30 Diamonds", "30钻石"),
    (3, 1, 0, 0, 80, 10, "box_diamond_m", "80 Diamonds", "80钻石"),
    (4, 1, 0, 0, 150, 5, "box_diamond_l", "150 Diamonds", "150钻石"),
    (5, 1, 1, 1, 1, 20, "box_bomb", "Bomb", "炸弹"),
    (6, 1, 1, 2, 1, 20, "box_rapid", "Rapid Fire", "连发"),
    (7, 1, 1, 3, 1, 20, "box_freeze", "Freeze", "冰冻"),
    (8, 1, 1, 4, 1, 20, "box_addtime", "Extra Time", "加时"),
    (9, 1, 1, 1, 2, 10, "box_bomb", "2 Bombs", "2个炸弹"),
    (10, 1, 1, 3, 2, 10, "box_freeze", "2 Freezes", "2个冰冻"),
    (11, 2, 3, 34, 1, 10, "island_golden_statue", "Golden Statue", "黄金雕像"),
    (12, 2, 3, 35, 1, 10, "island_rainbow_arch", "Rainbow Arch", "彩虹门"),
    (13, 2, 3, 36, 1, 10, "island_crystal_tower", "Crystal Tower", "水晶塔"),
    (14, 2, 3, 37, 1, 10, "island_dragon_nest", "Dragon Nest", "龙巢"),
    (15, 2, 3, 38, 1, 10, "island_ufo_pad", "UFO Landing Pad", "飞碟降落台"),
    (16, 2, 2, 1, 1, 10, "box_skin_pirate", "Pirate Cannon", "海盗火炮"),
    (17, 2, 2, 2, 1, 10, "box_skin_ufo", "Flying Saucer", "飞碟"),
    (18, 2, 2, 3, 1, 10, "box_skin_crystal", "Crystal", "水晶炮台"),
    # Progress hands out islands 1..32 (the id follows the highest mission), so the last
    # progress island comes from a chest as well.
    (19, 2, 3, 33, 1, 10, "island_castle", "Castle", "城堡"),
]

# Chapters of ten missions: (English, Chinese, English line, Chinese line)
CHAPTERS = [
    ("Sunny Meadow", "阳光草地", "Warm up your aim among friendly fields.", "在友好的田野里热热身。"),
    ("Sweet Street", "甜蜜街", "Treats, shops and the first tricky rings.", "美食与小店，圆环开始调皮了。"),
    ("Busy Harbour", "繁忙港口", "Boats come and go, and so do the walls.", "船来船往，墙也来来去去。"),
    ("Windy Hills", "风之丘", "The rings speed up with the wind.", "圆环随风加速。"),
    ("Coral Bay", "珊瑚湾", "Paint the sea life between the waves.", "在浪花间画出海洋生物。"),
    ("Snowy Peaks", "雪峰", "Cold, quick and full of surprises.", "寒冷、快速，处处是惊喜。"),
    ("Old Town", "古镇", "Towers and clocks behind turning walls.", "旋转的墙后藏着塔楼和钟。"),
    ("Star Garden", "星之花园", "Strange visitors, stranger patterns.", "奇怪的访客，更奇怪的阵型。"),
    ("Dragon Valley", "巨龙谷", "Only sharp painters pass the valley.", "只有神枪手才能穿过山谷。"),
    ("Rainbow Summit", "彩虹之巅", "The last climb to the top of the world.", "登上世界之巅的最后一程。"),
]
