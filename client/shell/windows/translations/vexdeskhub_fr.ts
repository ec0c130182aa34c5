<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Help</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>There is no help page for &quot;%1&quot;.</source>
        <translation>Aucune page d&apos;aide ne traite de « %1 ».</translation>
    </message>
    <message>
        <source>VEX Help</source>
        <translation>Aide de VEX</translation>
    </message>
</context>
<context>
    <name>AdminWizard</name>
    <message>
        <location filename="../../session/admin_setup.cpp" line="20"/>
        <source>Confirmation password does not match password!</source>
        <translation>Le mot de passe de confirmation ne correspond pas au mot de passe !</translation>
    </message>
    <message>
        <location filename="../../session/admin_setup.cpp" line="24"/>
        <source>You must specify a user name for the administrator account!</source>
        <translation>Vous devez indiquer un nom d&apos;utilisateur pour le compte administrateur !</translation>
    </message>
    <message>
        <location filename="../../session/admin_setup.cpp" line="28"/>
        <source>Creating admin user</source>
        <translation>Création de l&apos;administrateur</translation>
    </message>
    <message>
        <source>VEX is not really one application but a collection of collaborative application modules that are tightly integrated with one another.</source>
        <translation>VEX n&apos;est pas vraiment une application unique, mais un ensemble de modules d&apos;application collaboratifs étroitement intégrés les uns aux autres.</translation>
    </message>
    <message>
        <source>Whilst some of the users in your organization may use all of the Vex modules, others may use only one or a selection of these modules.</source>
        <translation>Si certains utilisateurs de votre organisation peuvent utiliser tous les modules de Vex, d&apos;autres n&apos;en utiliseront qu&apos;un seul ou une partie.</translation>
    </message>
    <message>
        <source>Vex includes a full security subsystem which gives you complete control over which users can access your VEX Server and the resources that those users will have access to.</source>
        <translation>Vex comprend un sous-système de sécurité complet qui vous permet de contrôler entièrement quels utilisateurs peuvent accéder à votre serveur VEX et à quelles ressources ces utilisateurs ont accès.</translation>
    </message>
    <message>
        <source>To use VEX you need to be able to manage the users that can access your Vex applications.</source>
        <translation>Pour utiliser VEX, vous devez pouvoir gérer les utilisateurs qui accèdent à vos applications Vex.</translation>
    </message>
    <message>
        <source>So the first thing that you need to do is to configure a system administrator for your VEX server.</source>
        <translation>La première chose à faire est donc de configurer un administrateur système pour votre serveur VEX.</translation>
    </message>
    <message>
        <source>Please enter the username and password to be used for the System Administrator on your VEX server:</source>
        <translation>Saisissez le nom d&apos;utilisateur et le mot de passe de l&apos;administrateur système de votre serveur VEX :</translation>
    </message>
</context>
<context>
    <name>Common</name>
    <message>
        <location filename="../../session/result_check.cpp" line="10"/>
        <source>Authentication Failure - please login.</source>
        <translation>Échec de l&apos;authentification - veuillez vous connecter.</translation>
    </message>
    <message>
        <location filename="../../session/result_check.cpp" line="15"/>
        <source>Access denied.</source>
        <translation>Accès refusé.</translation>
    </message>
    <message>
        <location filename="../../session/result_check.cpp" line="18"/>
        <source>There was an error processing your request on the server</source>
        <translation>Une erreur s&apos;est produite lors du traitement de votre demande sur le serveur</translation>
    </message>
    <message>
        <location filename="../../session/result_check.cpp" line="21"/>
        <source>The password given does not match the current password.</source>
        <translation>Le mot de passe indiqué ne correspond pas au mot de passe actuel.</translation>
    </message>
</context>
<context>
    <name>DatabaseWizard</name>
    <message>
        <location filename="../../session/database_setup.cpp" line="27"/>
        <source>https://www.postgresql.org/docs/15/server-start.html#CLIENT-CONNECTION-PROBLEMS</source>
        <translation>https://docs.postgresql.fr/15/server-start.html</translation>
    </message>
    <message>
        <location filename="../../session/database_setup.cpp" line="33"/>
        <source>Initializing database settings</source>
        <translation>Initialisation des paramètres de la base de données</translation>
    </message>
    <message>
        <location filename="../../session/database_setup.cpp" line="42"/>
        <source>VEX Server was unable to establish a connection to your databases.</source>
        <translation>VEX Server n&apos;a pas pu établir de connexion avec vos bases de données.</translation>
    </message>
    <message>
        <location filename="../../session/database_setup.cpp" line="43"/>
        <source>The following error was returned: %1.</source>
        <translation>L&apos;erreur suivante a été renvoyée : %1.</translation>
    </message>
    <message>
        <location filename="../../session/database_setup.cpp" line="50"/>
        <source>Would you like to view the page of the PostgreSQL documentation that describes some possible solutions to this problem?</source>
        <translation>Voulez-vous consulter la page de la documentation de PostgreSQL qui décrit des solutions possibles à ce problème ?</translation>
    </message>
    <message>
        <location filename="../../session/database_setup.cpp" line="61"/>
        <source>We recommend you use the postgres login for this part of the setup process.</source>
        <translation>Nous vous conseillons d&apos;utiliser le compte postgres pour cette étape de la configuration.</translation>
    </message>
    <message>
        <location filename="../../session/database_setup.cpp" line="59"/>
        <source>Authentication failure - Unable to establish VEX databases using specified login name and password.</source>
        <translation>Échec de l&apos;authentification - impossible d&apos;établir les bases de données VEX avec le nom de connexion et le mot de passe indiqués.</translation>
    </message>
    <message>
        <location filename="../../session/database_setup.cpp" line="64"/>
        <source>Access denied</source>
        <translation>Accès refusé</translation>
    </message>
    <message>
        <location filename="../../session/database_setup.cpp" line="67"/>
        <source>Error - unable to verify database connection</source>
        <translation>Erreur - impossible de vérifier la connexion à la base de données</translation>
    </message>
</context>
<context>
    <name>Deskhub</name>
    <message>
        <location filename="../main_window.cpp" line="314"/>
        <source>VEX Deskhub</source>
        <translation>VEX Deskhub</translation>
    </message>
    <message>
        <location filename="../main_window.cpp" line="545"/>
        <source>The windows of %1 were closed: another user has logged on. The changes not saved in them can no longer be saved as %1 and were dropped:

%2</source>
        <translation>Les fenêtres de %1 ont été fermées : un autre utilisateur s&apos;est connecté. Les modifications qui n&apos;y étaient pas enregistrées ne peuvent plus l&apos;être au nom de %1 et ont été abandonnées :

%2</translation>
    </message>
    <message>
        <location filename="../main_window.cpp" line="331"/>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <location filename="../main_window.cpp" line="332"/>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <location filename="../main_window.cpp" line="333"/>
        <source>&amp;Tools</source>
        <translation>&amp;Outils</translation>
    </message>
    <message>
        <location filename="../main_window.cpp" line="334"/>
        <source>&amp;Language</source>
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <location filename="../main_window.cpp" line="335"/>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <location filename="../main_window.cpp" line="336"/>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="19"/>
        <source>Welcome</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="20"/>
        <source>Welcome to VEX Deskhub</source>
        <translation>Bienvenue dans VEX Deskhub</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="21"/>
        <source>Users</source>
        <translation>Utilisateurs</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="21"/>
        <source>System Users</source>
        <translation>Utilisateurs du système</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="23"/>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="23"/>
        <source>System Groups</source>
        <translation>Groupes du système</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="25"/>
        <source>Networks</source>
        <translation>Réseaux</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="27"/>
        <source>Machines</source>
        <translation>Machines</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="29"/>
        <source>Alerts</source>
        <translation>Alertes</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="31"/>
        <location filename="../../session/deskhub_layout.cpp" line="32"/>
        <source>Spare Parts</source>
        <translation>Pièces détachées</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="33"/>
        <source>Software Licensing</source>
        <translation>Licences logicielles</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="34"/>
        <source>Software and Licensing</source>
        <translation>Logiciels et licences</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="35"/>
        <location filename="../../session/deskhub_layout.cpp" line="36"/>
        <source>Miscellany</source>
        <translation>Divers</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="37"/>
        <source>Projects</source>
        <translation>Projets</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="39"/>
        <source>Tasks</source>
        <translation>Tâches</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="41"/>
        <location filename="../../session/deskhub_layout.cpp" line="42"/>
        <source>Appointments</source>
        <translation>Rendez-vous</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="43"/>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="45"/>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="47"/>
        <location filename="../../session/deskhub_layout.cpp" line="48"/>
        <source>Helpcalls</source>
        <translation>Appels d&apos;assistance</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="49"/>
        <source>Articles</source>
        <translation>Articles</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="64"/>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="66"/>
        <source>Calendar</source>
        <translation>Agenda</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="70"/>
        <source>Helpdesk</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="74"/>
        <source>Inventory</source>
        <translation>Inventaire</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="97"/>
        <source>New Project</source>
        <translation>Nouveau projet</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="98"/>
        <source>Create a new project</source>
        <translation>Créer un nouveau projet</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="99"/>
        <source>New Task</source>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="100"/>
        <source>Create a new task</source>
        <translation>Créer une nouvelle tâche</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="101"/>
        <source>New Appointment</source>
        <translation>Nouveau rendez-vous</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="102"/>
        <source>Create a new appointment</source>
        <translation>Créer un nouveau rendez-vous</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="103"/>
        <source>New Contact</source>
        <translation>Nouveau contact</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="104"/>
        <source>Create a new contact or organization</source>
        <translation>Créer un nouveau contact ou une nouvelle organisation</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="105"/>
        <source>New Helpcall</source>
        <translation>Nouvel appel d&apos;assistance</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="106"/>
        <source>Create a new helpcall</source>
        <translation>Créer un nouvel appel d&apos;assistance</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="107"/>
        <source>New Message</source>
        <translation>Nouveau message</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="108"/>
        <source>Compose a new message</source>
        <translation>Rédiger un nouveau message</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="109"/>
        <source>New Article</source>
        <translation>Nouvel article</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="110"/>
        <source>Create a new article</source>
        <translation>Créer un nouvel article</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="111"/>
        <source>New Network</source>
        <translation>Nouveau réseau</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="112"/>
        <source>Create a new network</source>
        <translation>Créer un nouveau réseau</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="113"/>
        <location filename="../../session/deskhub_layout.cpp" line="258"/>
        <source>New Machine</source>
        <translation>Nouvelle machine</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="114"/>
        <source>Create a new machine</source>
        <translation>Créer une nouvelle machine</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="115"/>
        <source>New Part</source>
        <translation>Nouvelle pièce</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="116"/>
        <source>Create a new device</source>
        <translation>Créer un nouveau périphérique</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="117"/>
        <source>New Software</source>
        <translation>Nouveau logiciel</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="118"/>
        <source>Create a new software product</source>
        <translation>Créer un nouveau produit logiciel</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="119"/>
        <source>New Miscellany</source>
        <translation>Nouvel article divers</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="120"/>
        <source>Create a new miscellany item</source>
        <translation>Créer un nouvel article divers</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="122"/>
        <source>New User</source>
        <translation>Nouvel utilisateur</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="124"/>
        <source>Create a new system user</source>
        <translation>Créer un nouvel utilisateur du système</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="129"/>
        <source>New Group</source>
        <translation>Nouveau groupe</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="131"/>
        <source>Create a new system group</source>
        <translation>Créer un nouveau groupe du système</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="135"/>
        <source>Scan Network</source>
        <translation>Analyser le réseau</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="136"/>
        <source>Scan the selected network</source>
        <translation>Analyser le réseau sélectionné</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="137"/>
        <source>Audit</source>
        <translation>Auditer</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="138"/>
        <source>Audit the selected machines</source>
        <translation>Auditer les machines sélectionnées</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="140"/>
        <source>Log &amp;Out</source>
        <translation>&amp;Déconnexion</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="142"/>
        <source>Forget the saved password and close VEX Deskhub</source>
        <translation>Oublier le mot de passe enregistré et fermer VEX Deskhub</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="147"/>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="149"/>
        <source>Close VEX Deskhub</source>
        <translation>Fermer VEX Deskhub</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="154"/>
        <source>&amp;Profile Editor</source>
        <translation>Éditeur de &amp;profil</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="156"/>
        <source>Edit your profile</source>
        <translation>Modifier votre profil</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="161"/>
        <source>&amp;Search</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="163"/>
        <source>Search for items within the current area</source>
        <translation>Rechercher des éléments dans la zone affichée</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="167"/>
        <source>S&amp;ettings</source>
        <translation>&amp;Paramètres</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="168"/>
        <source>Edit the settings of the VEX Server</source>
        <translation>Modifier les paramètres du serveur VEX</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="169"/>
        <source>&amp;Alert Handlers</source>
        <translation>&amp;Gestionnaires d&apos;alertes</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="170"/>
        <source>Show the rules that handle alerts</source>
        <translation>Afficher les règles qui traitent les alertes</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="172"/>
        <source>Field &amp;Chooser...</source>
        <translation>&amp;Choix des champs...</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="174"/>
        <source>Choose the columns of the current view</source>
        <translation>Choisir les colonnes de la vue actuelle</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="179"/>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="181"/>
        <source>Show VEX Deskhub in English</source>
        <translation>Afficher VEX Deskhub en anglais</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="186"/>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="188"/>
        <source>Show VEX Deskhub in French</source>
        <translation>Afficher VEX Deskhub en français</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="193"/>
        <source>German</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="195"/>
        <source>Show VEX Deskhub in German</source>
        <translation>Afficher VEX Deskhub en allemand</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="200"/>
        <source>&amp;Home</source>
        <translation>&amp;Accueil</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="202"/>
        <source>Show the home page</source>
        <translation>Afficher la page d&apos;accueil</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="206"/>
        <source>&amp;Reports</source>
        <translation>&amp;Rapports</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="207"/>
        <source>Show the reports</source>
        <translation>Afficher les rapports</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="209"/>
        <source>&amp;Knowledge Base</source>
        <translation>&amp;Base de connaissances</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="211"/>
        <source>Show the knowledge base in your browser</source>
        <translation>Afficher la base de connaissances dans votre navigateur</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="216"/>
        <source>&amp;Help Topics</source>
        <translation>&amp;Rubriques d&apos;aide</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="218"/>
        <source>Show the help contents</source>
        <translation>Afficher le sommaire de l&apos;aide</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="223"/>
        <source>What&apos;s &amp;This</source>
        <translation>&amp;Qu&apos;est-ce que c&apos;est ?</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="225"/>
        <source>Show the what&apos;s this cursor, to get context sensitive help</source>
        <translation>Afficher le curseur « Qu&apos;est-ce que c&apos;est ? » pour obtenir l&apos;aide contextuelle</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="230"/>
        <source>Tuto&amp;rials</source>
        <translation>&amp;Tutoriels</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="232"/>
        <source>Show the tutorials in your browser</source>
        <translation>Afficher les tutoriels dans votre navigateur</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="237"/>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="239"/>
        <source>Show the versions of VEX Deskhub and of your server</source>
        <translation>Afficher les versions de VEX Deskhub et de votre serveur</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="244"/>
        <source>New Folder</source>
        <translation>Nouveau dossier</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="246"/>
        <source>Create a new message folder</source>
        <translation>Créer un nouveau dossier de messages</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="251"/>
        <source>New Category</source>
        <translation>Nouvelle catégorie</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="253"/>
        <source>Create a new article category</source>
        <translation>Créer une nouvelle catégorie d&apos;articles</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="260"/>
        <source>Add a machine to the selected network</source>
        <translation>Ajouter une machine au réseau sélectionné</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="265"/>
        <source>View in Browser</source>
        <translation>Afficher dans le navigateur</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="267"/>
        <source>Show the selected category in your browser</source>
        <translation>Afficher la catégorie sélectionnée dans votre navigateur</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="272"/>
        <source>Merge Organizations</source>
        <translation>Fusionner des organisations</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="274"/>
        <source>Merge two organizations</source>
        <translation>Fusionner deux organisations</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="279"/>
        <source>Merge Software</source>
        <translation>Fusionner des logiciels</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="281"/>
        <source>Merge two software products</source>
        <translation>Fusionner deux produits logiciels</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="286"/>
        <location filename="../../session/deskhub_layout.cpp" line="307"/>
        <source>Merge Helpcalls</source>
        <translation>Fusionner des appels</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="288"/>
        <source>Merge two helpcalls</source>
        <translation>Fusionner deux appels d&apos;assistance</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="293"/>
        <source>Auto Handle</source>
        <translation>Traitement automatique</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="295"/>
        <source>Handle the alerts by their rules</source>
        <translation>Traiter les alertes selon leurs règles</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="300"/>
        <source>Check Mail</source>
        <translation>Relever</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="302"/>
        <source>Send and receive the helpdesk&apos;s mail now</source>
        <translation>Envoyer et recevoir maintenant le courrier de l&apos;assistance</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="309"/>
        <source>Merge the helpcalls of the selected messages</source>
        <translation>Fusionner les appels d&apos;assistance des messages sélectionnés</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="314"/>
        <source>Install Parts</source>
        <translation>Installer des pièces</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="316"/>
        <source>Install the selected parts in a machine</source>
        <translation>Installer les pièces sélectionnées dans une machine</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="321"/>
        <source>Claim</source>
        <translation>S&apos;attribuer</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="323"/>
        <source>Assign the selected helpcalls to yourself</source>
        <translation>Vous attribuer les appels d&apos;assistance sélectionnés</translation>
    </message>
    <message>
        <location filename="../../session/deskhub_layout.cpp" line="365"/>
        <source>https://www.example.org/vex/tutorials</source>
        <translation>https://www.example.org/vex/tutorials</translation>
    </message>
    <message>
        <source>Help Topics</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>Durations</name>
    <message>
        <source>Minute</source>
        <translation>minute</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>heure</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>heures</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>jour</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>jours</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>semaine</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>semaines</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>mois</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>mois</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>an</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>ans</translation>
    </message>
</context>
<context>
    <name>EditRepository</name>
    <message>
        <location filename="../../session/edit_repository.cpp" line="30"/>
        <location filename="../../session/edit_repository.cpp" line="128"/>
        <location filename="../../session/edit_repository.cpp" line="242"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="31"/>
        <location filename="../../session/edit_repository.cpp" line="286"/>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="32"/>
        <source>Missing</source>
        <translation>Manquant</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="33"/>
        <source>Reminder</source>
        <translation>Rappel</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="34"/>
        <source>Primary bus type differs</source>
        <translation>Le type du bus principal diffère</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="35"/>
        <source>Bios type differs</source>
        <translation>Le type de BIOS diffère</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="36"/>
        <source>Bios version changed</source>
        <translation>La version du BIOS a changé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="37"/>
        <source>Operating System differs</source>
        <translation>Le système d&apos;exploitation diffère</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="38"/>
        <source>perating System build number changed</source>
        <translation>Le numéro de build du système d&apos;exploitation a changé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="39"/>
        <source>Operating System service pack</source>
        <translation>Service pack du système d&apos;exploitation</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="40"/>
        <source>Domain role changed</source>
        <translation>Le rôle dans le domaine a changé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="41"/>
        <source>Registered user changed</source>
        <translation>L&apos;utilisateur enregistré a changé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="42"/>
        <source>Operating System product code differs</source>
        <translation>Le code produit du système d&apos;exploitation diffère</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="43"/>
        <source>Operating System suite mask changed</source>
        <translation>Le masque de suite du système d&apos;exploitation a changé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="44"/>
        <source>Operating System version changed</source>
        <translation>La version du système d&apos;exploitation a changé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="45"/>
        <source>Domain name changed</source>
        <translation>Le nom de domaine a changé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="46"/>
        <source>Domain participation changed</source>
        <translation>L&apos;appartenance au domaine a changé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="47"/>
        <source>Physical memory changed</source>
        <translation>La mémoire physique a changé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="48"/>
        <source>Disk interface type differs</source>
        <translation>Le type d&apos;interface du disque diffère</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="49"/>
        <source>Disk size differs</source>
        <translation>La taille du disque diffère</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="50"/>
        <source>Video memory differs</source>
        <translation>La mémoire vidéo diffère</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="51"/>
        <source>Processor type differs</source>
        <translation>Le type de processeur diffère</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="52"/>
        <source>Processor clock speed differs</source>
        <translation>La fréquence du processeur diffère</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="53"/>
        <source>Processor revision number changed</source>
        <translation>Le numéro de révision du processeur a changé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="54"/>
        <source>Level 2 cache size changed</source>
        <translation>La taille du cache de niveau 2 a changé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="55"/>
        <source>External clock speed changed</source>
        <translation>La fréquence d&apos;horloge externe a changé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="56"/>
        <source>Processor architecture differs</source>
        <translation>L&apos;architecture du processeur diffère</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="57"/>
        <source>Processor address width differs</source>
        <translation>La largeur d&apos;adresse du processeur diffère</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="58"/>
        <source>Network adapter type differs</source>
        <translation>Le type de carte réseau diffère</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="59"/>
        <source>MAC address changed</source>
        <translation>L&apos;adresse MAC a changé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="60"/>
        <source>Publisher changed</source>
        <translation>L&apos;éditeur a changé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="61"/>
        <source>Product code differs</source>
        <translation>Le code produit diffère</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="62"/>
        <source>Registered to a different owner</source>
        <translation>Enregistré au nom d&apos;un autre propriétaire</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="63"/>
        <source>Registered to a different company</source>
        <translation>Enregistré au nom d&apos;une autre société</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="64"/>
        <source>Product help link changed</source>
        <translation>Le lien d&apos;aide du produit a changé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="65"/>
        <source>New software version detected</source>
        <translation>Nouvelle version du logiciel détectée</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="66"/>
        <location filename="../../session/edit_repository.cpp" line="67"/>
        <source>A problem was found with the device configuration</source>
        <translation>Un problème a été détecté dans la configuration du périphérique</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="74"/>
        <source>This device is working properly.</source>
        <translation>Ce périphérique fonctionne correctement.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="75"/>
        <source>This device is not configured correctly.</source>
        <translation>Ce périphérique n&apos;est pas configuré correctement.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="76"/>
        <source>Windows cannot load the driver for this device.</source>
        <translation>Windows ne peut pas charger le pilote de ce périphérique.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="77"/>
        <source>The driver for this device might be corrupted, or your system may be running low on memory or other resources.</source>
        <translation>Le pilote de ce périphérique est peut-être endommagé, ou votre système manque de mémoire ou d&apos;autres ressources.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="80"/>
        <source>This device is not working properly. One of its drivers or your registry might be corrupted.</source>
        <translation>Ce périphérique ne fonctionne pas correctement. L&apos;un de ses pilotes ou votre registre est peut-être endommagé.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="83"/>
        <source>The driver for this device needs a resource that Windows cannot manage.</source>
        <translation>Le pilote de ce périphérique a besoin d&apos;une ressource que Windows ne peut pas gérer.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="84"/>
        <source>The boot configuration for this device conflicts with other devices.</source>
        <translation>La configuration de démarrage de ce périphérique est en conflit avec d&apos;autres périphériques.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="85"/>
        <source>Cannot filter.</source>
        <translation>Filtrage impossible.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="86"/>
        <source>The driver loader for the device is missing.</source>
        <translation>Le chargeur de pilote du périphérique est manquant.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="87"/>
        <source>This device is not working properly because the controlling firmware is reporting the resources for the device incorrectly.</source>
        <translation>Ce périphérique ne fonctionne pas correctement car le microprogramme de contrôle signale mal ses ressources.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="90"/>
        <source>This device cannot start.</source>
        <translation>Ce périphérique ne peut pas démarrer.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="91"/>
        <source>This device failed.</source>
        <translation>Ce périphérique a échoué.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="92"/>
        <source>This device cannot find enough free resources that it can use.</source>
        <translation>Ce périphérique ne trouve pas assez de ressources libres utilisables.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="93"/>
        <source>Windows cannot verify this device&apos;s resources.</source>
        <translation>Windows ne peut pas vérifier les ressources de ce périphérique.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="94"/>
        <source>This device cannot work properly until you restart your computer.</source>
        <translation>Ce périphérique ne peut pas fonctionner correctement tant que vous n&apos;avez pas redémarré l&apos;ordinateur.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="95"/>
        <source>This device is not working properly because there is probably a re-enumeration problem.</source>
        <translation>Ce périphérique ne fonctionne pas correctement, probablement à cause d&apos;un problème de réénumération.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="97"/>
        <source>Windows cannot identify all the resources this device uses.</source>
        <translation>Windows ne peut pas identifier toutes les ressources utilisées par ce périphérique.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="98"/>
        <source>This device is asking for an unknown resource type.</source>
        <translation>Ce périphérique demande un type de ressource inconnu.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="99"/>
        <source>Reinstall the drivers for this device.</source>
        <translation>Réinstallez les pilotes de ce périphérique.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="100"/>
        <source>Failure using the VxD loader.</source>
        <translation>Échec du chargeur VxD.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="101"/>
        <source>Your registry might be corrupted.</source>
        <translation>Votre registre est peut-être endommagé.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="102"/>
        <source>System failure: Try changing the driver for this device. If that does not work, see your hardware documentation. Windows is removing this device.</source>
        <translation>Défaillance du système : essayez de changer le pilote de ce périphérique. Si cela ne fonctionne pas, consultez la documentation de votre matériel. Windows supprime ce périphérique.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="105"/>
        <source>This device is disabled.</source>
        <translation>Ce périphérique est désactivé.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="106"/>
        <source>System failure: Try changing the driver for this device. If that doesn&apos;t work, see your hardware documentation.</source>
        <translation>Défaillance du système : essayez de changer le pilote de ce périphérique. Si cela ne fonctionne pas, consultez la documentation de votre matériel.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="109"/>
        <source>This device is not present, is not working properly, or does not have all its drivers installed.</source>
        <translation>Ce périphérique est absent, ne fonctionne pas correctement ou n&apos;a pas tous ses pilotes installés.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="112"/>
        <location filename="../../session/edit_repository.cpp" line="113"/>
        <source>Windows is still setting up this device.</source>
        <translation>Windows est encore en train de configurer ce périphérique.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="114"/>
        <source>This device does not have valid log configuration.</source>
        <translation>Ce périphérique n&apos;a pas de configuration logique valide.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="115"/>
        <source>The drivers for this device are not installed.</source>
        <translation>Les pilotes de ce périphérique ne sont pas installés.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="116"/>
        <source>This device is disabled because the firmware of the device did not give it the required resources.</source>
        <translation>Ce périphérique est désactivé car son microprogramme ne lui a pas fourni les ressources nécessaires.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="119"/>
        <source>This device is using an Interrupt Request (IRQ) resource that another device is using.</source>
        <translation>Ce périphérique utilise une ressource d&apos;interruption (IRQ) déjà utilisée par un autre périphérique.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="121"/>
        <source>This device is not working properly because Windows cannot load the drivers required for this device.</source>
        <translation>Ce périphérique ne fonctionne pas correctement car Windows ne peut pas charger les pilotes nécessaires.</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="128"/>
        <source>Error inspecting MAC Address</source>
        <translation>Erreur lors de l&apos;examen de l&apos;adresse MAC</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="129"/>
        <source>Error inspecting Machine Name</source>
        <translation>Erreur lors de l&apos;examen du nom de la machine</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="130"/>
        <source>Error inspecting Motherboard information</source>
        <translation>Erreur lors de l&apos;examen des informations de la carte mère</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="131"/>
        <source>Error inspecting bios information</source>
        <translation>Erreur lors de l&apos;examen des informations du BIOS</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="132"/>
        <source>Error inspecting system information</source>
        <translation>Erreur lors de l&apos;examen des informations système</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="133"/>
        <source>Error inspecting operating system details</source>
        <translation>Erreur lors de l&apos;examen du système d&apos;exploitation</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="134"/>
        <source>Error inspecting PNP devices</source>
        <translation>Erreur lors de l&apos;examen des périphériques PNP</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="135"/>
        <source>Error inspecting CPU information</source>
        <translation>Erreur lors de l&apos;examen des informations du processeur</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="136"/>
        <source>Error inspecting network adapters</source>
        <translation>Erreur lors de l&apos;examen des cartes réseau</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="137"/>
        <source>Error inspecting video controllers</source>
        <translation>Erreur lors de l&apos;examen des contrôleurs vidéo</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="138"/>
        <source>Error inspecting slot configuration</source>
        <translation>Erreur lors de l&apos;examen de la configuration des emplacements</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="139"/>
        <source>Error inspecting disk information</source>
        <translation>Erreur lors de l&apos;examen des informations des disques</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="140"/>
        <source>Error inspecting devices</source>
        <translation>Erreur lors de l&apos;examen des périphériques</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="141"/>
        <source>Audit Error</source>
        <translation>Erreur d&apos;audit</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="141"/>
        <source>Unknown Error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="142"/>
        <source>Disconnected</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="143"/>
        <source>Invalid credentials</source>
        <translation>Identifiants non valides</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="144"/>
        <location filename="../../session/edit_repository.cpp" line="145"/>
        <source>Access Denied</source>
        <translation>Accès refusé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="147"/>
        <source>RPC Server Unavailable</source>
        <translation>Serveur RPC indisponible</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="157"/>
        <location filename="../../session/edit_repository.cpp" line="165"/>
        <source>x86</source>
        <translation>x86</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="158"/>
        <source>MIPS</source>
        <translation>MIPS</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="159"/>
        <source>Alpha</source>
        <translation>Alpha</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="160"/>
        <source>PowerPC</source>
        <translation>PowerPC</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="161"/>
        <source>ARM</source>
        <translation>ARM</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="162"/>
        <source>ia64</source>
        <translation>ia64</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="163"/>
        <source>x64</source>
        <translation>x64</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="164"/>
        <source>ARM64</source>
        <translation>ARM64</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="168"/>
        <location filename="../../session/edit_repository.cpp" line="306"/>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="169"/>
        <location filename="../../session/edit_repository.cpp" line="307"/>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="170"/>
        <location filename="../../session/edit_repository.cpp" line="174"/>
        <source>Central Processor</source>
        <translation>Processeur central</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="171"/>
        <source>Math Processor</source>
        <translation>Coprocesseur mathématique</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="172"/>
        <source>DSP Processor</source>
        <translation>Processeur DSP</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="173"/>
        <source>Video Processor</source>
        <translation>Processeur vidéo</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="176"/>
        <location filename="../../session/edit_repository.cpp" line="277"/>
        <source>Generic PNP Device</source>
        <translation>Périphérique PNP générique</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="177"/>
        <location filename="../../session/edit_repository.cpp" line="280"/>
        <source>Processor</source>
        <translation>Processeur</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="178"/>
        <location filename="../../session/edit_repository.cpp" line="278"/>
        <source>Hard Disk</source>
        <translation>Disque dur</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="179"/>
        <location filename="../../session/edit_repository.cpp" line="279"/>
        <source>Network Adapter</source>
        <translation>Carte réseau</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="180"/>
        <location filename="../../session/edit_repository.cpp" line="281"/>
        <source>Video Controller</source>
        <translation>Contrôleur vidéo</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="182"/>
        <source>Notify</source>
        <translation>Notifier</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="182"/>
        <location filename="../../session/edit_repository.cpp" line="243"/>
        <source>Alert</source>
        <translation>Alerte</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="183"/>
        <location filename="../../session/edit_repository.cpp" line="187"/>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="186"/>
        <source>Same as machine</source>
        <translation>Comme la machine</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="190"/>
        <location filename="../../session/edit_repository.cpp" line="193"/>
        <location filename="../../session/edit_repository.cpp" line="196"/>
        <location filename="../../session/edit_repository.cpp" line="318"/>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="190"/>
        <location filename="../../session/edit_repository.cpp" line="194"/>
        <source>Read Only</source>
        <translation>Lecture seule</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="195"/>
        <source>Full</source>
        <translation>Complet</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="199"/>
        <source>Urgent</source>
        <translation>Urgente</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="200"/>
        <source>Very High</source>
        <translation>Très haute</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="201"/>
        <location filename="../../session/edit_repository.cpp" line="224"/>
        <source>High</source>
        <translation>Haute</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="202"/>
        <location filename="../../session/edit_repository.cpp" line="225"/>
        <location filename="../../session/edit_repository.cpp" line="227"/>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="203"/>
        <location filename="../../session/edit_repository.cpp" line="225"/>
        <source>Low</source>
        <translation>Basse</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="204"/>
        <source>Very Low</source>
        <translation>Très basse</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="205"/>
        <source>Whenever</source>
        <translation>Quand possible</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="207"/>
        <location filename="../../session/edit_repository.cpp" line="209"/>
        <location filename="../../session/edit_repository.cpp" line="219"/>
        <location filename="../../session/edit_repository.cpp" line="222"/>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="207"/>
        <source>My</source>
        <translation>Les miens</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="208"/>
        <source>Unclaimed</source>
        <translation>Non attribués</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="211"/>
        <location filename="../../session/edit_repository.cpp" line="214"/>
        <source>Any</source>
        <translation>Tous</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="211"/>
        <location filename="../../session/edit_repository.cpp" line="212"/>
        <location filename="../../session/edit_repository.cpp" line="214"/>
        <location filename="../../session/edit_repository.cpp" line="216"/>
        <source>Active</source>
        <translation>Actifs</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="215"/>
        <source>Incomplete</source>
        <translation>Inachevées</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="220"/>
        <source>Personal</source>
        <translation>Personnelles</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="221"/>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="224"/>
        <source>Highest</source>
        <translation>La plus haute</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="226"/>
        <source>Lowest</source>
        <translation>La plus basse</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="229"/>
        <source>Unread</source>
        <translation>Non lu</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="229"/>
        <source>Read</source>
        <translation>Lu</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="230"/>
        <source>Sent</source>
        <translation>Envoyé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="230"/>
        <source>Queued</source>
        <translation>En attente</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="231"/>
        <source>Forwarded</source>
        <translation>Transféré</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="231"/>
        <source>Replied</source>
        <translation>Répondu</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="232"/>
        <source>Resent</source>
        <translation>Renvoyé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="232"/>
        <source>Draft</source>
        <translation>Brouillon</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="236"/>
        <source>Organization</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="237"/>
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="238"/>
        <source>VEX User</source>
        <translation>Utilisateur VEX</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="241"/>
        <location filename="../../session/edit_repository.cpp" line="244"/>
        <source>Not Audited</source>
        <translation>Non audité</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="246"/>
        <source>Flat</source>
        <translation>Forfait</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="246"/>
        <source>Weekly</source>
        <translation>Hebdomadaire</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="247"/>
        <source>Monthly</source>
        <translation>Mensuel</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="247"/>
        <source>Quarterly</source>
        <translation>Trimestriel</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="248"/>
        <source>Six Monthly</source>
        <translation>Semestriel</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="248"/>
        <source>Annually</source>
        <translation>Annuel</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="250"/>
        <source>License Only</source>
        <translation>Licence seule</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="250"/>
        <source>Media Only</source>
        <translation>Support seul</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="251"/>
        <source>License and Media</source>
        <translation>Licence et support</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="253"/>
        <source>User License</source>
        <translation>Licence utilisateur</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="254"/>
        <source>Site License</source>
        <translation>Licence de site</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="255"/>
        <source>Proprietary License</source>
        <translation>Licence propriétaire</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="256"/>
        <source>Freeware</source>
        <translation>Gratuiciel</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="258"/>
        <source>Standalone Workstation</source>
        <translation>Station de travail autonome</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="259"/>
        <source>Member Workstation </source>
        <translation>Station de travail membre </translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="260"/>
        <source>Standalone Server </source>
        <translation>Serveur autonome </translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="261"/>
        <source>Member Server</source>
        <translation>Serveur membre</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="262"/>
        <source>Backup Domain Controller </source>
        <translation>Contrôleur de domaine secondaire </translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="263"/>
        <source>Primary Domain Controller </source>
        <translation>Contrôleur de domaine principal </translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="265"/>
        <source>Domain</source>
        <translation>Domaine</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="265"/>
        <source>Subnet</source>
        <translation>Sous-réseau</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="267"/>
        <source>Server Admin</source>
        <translation>Administration du serveur</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="268"/>
        <source>SOAP Developer</source>
        <translation>Développeur SOAP</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="268"/>
        <source>Monitor</source>
        <translation>Moniteur</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="269"/>
        <source>Report Loom</source>
        <translation>Report Loom</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="269"/>
        <source>Calendar</source>
        <translation>Agenda</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="270"/>
        <source>Help Desk</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="270"/>
        <source>Inventory</source>
        <translation>Inventaire</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="271"/>
        <location filename="../../session/edit_repository.cpp" line="272"/>
        <location filename="../../session/edit_repository.cpp" line="273"/>
        <location filename="../../session/edit_repository.cpp" line="274"/>
        <location filename="../../session/edit_repository.cpp" line="275"/>
        <source>Invalid module code</source>
        <translation>Code de module non valide</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="282"/>
        <source>Software</source>
        <translation>Logiciel</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="283"/>
        <source>Machine</source>
        <translation>Machine</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="287"/>
        <source>Assigned</source>
        <translation>Attribué</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="288"/>
        <source>Awaiting Helpdesk</source>
        <translation>En attente de l&apos;assistance</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="289"/>
        <source>Awaiting Customer</source>
        <translation>En attente du client</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="290"/>
        <source>Closed</source>
        <translation>Fermé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="292"/>
        <source>Email</source>
        <translation>Courriel</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="292"/>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="295"/>
        <source>at any time</source>
        <translation>à tout moment</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="296"/>
        <source>during these hours</source>
        <translation>pendant ces heures</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="297"/>
        <source>outside these hours</source>
        <translation>en dehors de ces heures</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="300"/>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="301"/>
        <location filename="../../session/edit_repository.cpp" line="311"/>
        <source>Network</source>
        <translation>Réseau</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="302"/>
        <location filename="../../session/edit_repository.cpp" line="312"/>
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="303"/>
        <location filename="../../session/edit_repository.cpp" line="313"/>
        <source>Snapshot</source>
        <translation>Instantané</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="306"/>
        <source>Reserved</source>
        <translation>Réservé</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="307"/>
        <source>Available</source>
        <translation>Disponible</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="308"/>
        <source>In Use</source>
        <translation>En service</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="308"/>
        <source>Unavailable</source>
        <translation>Indisponible</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="319"/>
        <source>Internet Download</source>
        <translation>Téléchargement Internet</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="320"/>
        <source>CD ROM</source>
        <translation>CD-ROM</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="321"/>
        <source>DVD ROM</source>
        <translation>DVD-ROM</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="322"/>
        <source>3.5&quot; Floppy Disk</source>
        <translation>Disquette 3,5&quot;</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="323"/>
        <source>5.25&quot; Floppy Disk</source>
        <translation>Disquette 5,25&quot;</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="325"/>
        <source>Fixed Rate</source>
        <translation>Taux fixe</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="326"/>
        <source>Diminishing Value</source>
        <translation>Valeur dégressive</translation>
    </message>
    <message>
        <location filename="../../session/edit_repository.cpp" line="360"/>
        <source>WMI Error </source>
        <translation>Erreur WMI </translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <location filename="../guarded_application.cpp" line="25"/>
        <source>An unexpected error occurred.</source>
        <translation>Une erreur inattendue s&apos;est produite.</translation>
    </message>
    <message>
        <location filename="../guarded_application.cpp" line="28"/>
        <source>The action was stopped and nothing more of it was done: %1</source>
        <translation>L&apos;action a été arrêtée et rien de plus n&apos;en a été fait : %1</translation>
    </message>
    <message>
        <location filename="../../session/error_text.cpp" line="19"/>
        <source>The server cannot be reached. Check that it is running and that this computer is connected to the network, then try again.</source>
        <translation>Le serveur est injoignable. Vérifiez qu&apos;il est démarré et que cet ordinateur est connecté au réseau, puis réessayez.</translation>
    </message>
    <message>
        <location filename="../../session/error_text.cpp" line="23"/>
        <source>The server did not answer in time. Try again in a moment; if it keeps happening, tell your administrator.</source>
        <translation>Le serveur n&apos;a pas répondu à temps. Réessayez dans un instant ; si le problème persiste, prévenez votre administrateur.</translation>
    </message>
    <message>
        <location filename="../../session/error_text.cpp" line="29"/>
        <source>The connection to the server failed. Try again; if it keeps happening, check the server address with your administrator.</source>
        <translation>La connexion au serveur a échoué. Réessayez ; si le problème persiste, vérifiez l&apos;adresse du serveur avec votre administrateur.</translation>
    </message>
    <message>
        <location filename="../../session/error_text.cpp" line="29"/>
        <source>The upload to the server was too slow, and the server stopped it. Try again over a faster connection; if it keeps happening, tell your administrator.</source>
        <translation>L&apos;envoi au serveur a été trop lent, et le serveur l&apos;a interrompu. Réessayez avec une connexion plus rapide ; si le problème persiste, prévenez votre administrateur.</translation>
    </message>
    <message>
        <location filename="../../session/error_text.cpp" line="32"/>
        <source>The upload to the server was too slow for its &quot;Whole Body Rate&quot; of %L1 bytes a second, and the server stopped it. Try again over a faster connection; if it keeps happening, tell your administrator.</source>
        <translation>L&apos;envoi au serveur a été trop lent pour son « Whole Body Rate » de %L1 octets par seconde, et le serveur l&apos;a interrompu. Réessayez avec une connexion plus rapide ; si le problème persiste, prévenez votre administrateur.</translation>
    </message>
    <message>
        <location filename="../../session/error_text.cpp" line="41"/>
        <source>The request was larger than the server takes, and the server refused it. Send less at once (a smaller attachment, for instance); if you need to send more, tell your administrator.</source>
        <translation>La requête dépassait la taille que le serveur accepte, et le serveur l&apos;a refusée. Envoyez moins à la fois (une pièce jointe plus petite, par exemple) ; s&apos;il vous faut envoyer davantage, prévenez votre administrateur.</translation>
    </message>
    <message>
        <location filename="../../session/error_text.cpp" line="44"/>
        <source>The server takes at most %L1 bytes in one request, and refused this larger one. Send less at once (a smaller attachment, for instance); if you need to send more, tell your administrator.</source>
        <translation>Le serveur accepte au plus %L1 octets par requête, et a refusé celle-ci, plus grande. Envoyez moins à la fois (une pièce jointe plus petite, par exemple) ; s&apos;il vous faut envoyer davantage, prévenez votre administrateur.</translation>
    </message>
    <message>
        <location filename="../../session/error_text.cpp" line="49"/>
        <source>The server is reading too many large requests at the moment, and refused this one. Try again in a few minutes; if it keeps happening, tell your administrator.</source>
        <translation>Le serveur lit trop de grosses requêtes en ce moment, et a refusé celle-ci. Réessayez dans quelques minutes ; si le problème persiste, prévenez votre administrateur.</translation>
    </message>
    <message>
        <location filename="../../session/error_text.cpp" line="53"/>
        <source>A large request of yours came too slowly lately, so the server takes none of your large requests for a few minutes. Try again then, over a faster connection if you can; if it keeps happening, tell your administrator.</source>
        <translation>Une de vos grosses requêtes est arrivée trop lentement récemment : le serveur n&apos;accepte aucune de vos grosses requêtes pendant quelques minutes. Réessayez ensuite, avec une connexion plus rapide si possible ; si le problème persiste, prévenez votre administrateur.</translation>
    </message>
    <message>
        <location filename="../../session/error_text.cpp" line="37"/>
        <source>The server&apos;s answer could not be read. Check that the server address leads to a VEX Server.</source>
        <translation>La réponse du serveur est illisible. Vérifiez que l&apos;adresse du serveur mène bien à un serveur VEX.</translation>
    </message>
</context>
<context>
    <name>Lists</name>
    <message>
        <source>%1 (no help-desk right)</source>
        <translation>%1 (sans droit Assistance)</translation>
    </message>
    <message>
        <source>%1 (archived)</source>
        <translation>%1 (archivé)</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>New item</source>
        <translation>Nouvel élément</translation>
    </message>
    <message>
        <source>Missing item</source>
        <translation>Élément manquant</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="17"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="18"/>
        <source>New device detected</source>
        <translation>Nouveau périphérique détecté</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="19"/>
        <source>New disk detected</source>
        <translation>Nouveau disque détecté</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="20"/>
        <source>New network adapter detected</source>
        <translation>Nouvelle carte réseau détectée</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="21"/>
        <source>New processor detected</source>
        <translation>Nouveau processeur détecté</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="22"/>
        <source>New video controller detected</source>
        <translation>Nouveau contrôleur vidéo détecté</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="23"/>
        <source>New software detected</source>
        <translation>Nouveau logiciel détecté</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="24"/>
        <source>Missing device</source>
        <translation>Périphérique manquant</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="25"/>
        <source>Missing disk</source>
        <translation>Disque manquant</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="26"/>
        <source>Missing network adapter</source>
        <translation>Carte réseau manquante</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="27"/>
        <source>Missing processor</source>
        <translation>Processeur manquant</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="28"/>
        <source>Missing video controller</source>
        <translation>Contrôleur vidéo manquant</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="29"/>
        <source>Missing software</source>
        <translation>Logiciel manquant</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="30"/>
        <source>Reminder</source>
        <translation>Rappel</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="31"/>
        <source>Primary bus type differs</source>
        <translation>Le type du bus principal diffère</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="32"/>
        <source>Bios type differs</source>
        <translation>Le type de BIOS diffère</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="33"/>
        <source>Bios version changed</source>
        <translation>La version du BIOS a changé</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="34"/>
        <source>Operating System differs</source>
        <translation>Le système d&apos;exploitation diffère</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="35"/>
        <source>Operating System build number changed</source>
        <translation>Le numéro de build du système d&apos;exploitation a changé</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="36"/>
        <source>Operating System service pack</source>
        <translation>Service pack du système d&apos;exploitation</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="37"/>
        <source>Domain role changed</source>
        <translation>Le rôle dans le domaine a changé</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="38"/>
        <source>Registered user changed</source>
        <translation>L&apos;utilisateur enregistré a changé</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="39"/>
        <source>Operating System product code differs</source>
        <translation>Le code produit du système d&apos;exploitation diffère</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="40"/>
        <source>Operating System suite mask changed</source>
        <translation>Le masque de suite du système d&apos;exploitation a changé</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="41"/>
        <source>Operating System version changed</source>
        <translation>La version du système d&apos;exploitation a changé</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="42"/>
        <source>Domain name changed</source>
        <translation>Le nom de domaine a changé</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="43"/>
        <source>Domain participation changed</source>
        <translation>L&apos;appartenance au domaine a changé</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="44"/>
        <source>Physical memory changed</source>
        <translation>La mémoire physique a changé</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="45"/>
        <source>Disk interface type differs</source>
        <translation>Le type d&apos;interface du disque diffère</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="46"/>
        <source>Disk size differs</source>
        <translation>La taille du disque diffère</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="47"/>
        <source>Video memory differs</source>
        <translation>La mémoire vidéo diffère</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="48"/>
        <source>Processor type differs</source>
        <translation>Le type de processeur diffère</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="49"/>
        <source>Processor clock speed differs</source>
        <translation>La fréquence du processeur diffère</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="50"/>
        <source>Processor revision number changed</source>
        <translation>Le numéro de révision du processeur a changé</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="51"/>
        <source>Level 2 cache size changed</source>
        <translation>La taille du cache de niveau 2 a changé</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="52"/>
        <source>External clock speed changed</source>
        <translation>La fréquence d&apos;horloge externe a changé</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="53"/>
        <source>Processor architecture differs</source>
        <translation>L&apos;architecture du processeur diffère</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="54"/>
        <source>Processor address width differs</source>
        <translation>La largeur d&apos;adresse du processeur diffère</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="55"/>
        <source>Network adapter type differs</source>
        <translation>Le type de carte réseau diffère</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="56"/>
        <source>MAC address changed</source>
        <translation>L&apos;adresse MAC a changé</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="57"/>
        <source>Publisher changed</source>
        <translation>L&apos;éditeur a changé</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="58"/>
        <source>Product code differs</source>
        <translation>Le code produit diffère</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="59"/>
        <source>Registered to a different owner</source>
        <translation>Enregistré au nom d&apos;un autre propriétaire</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="60"/>
        <source>Registered to a different company</source>
        <translation>Enregistré au nom d&apos;une autre société</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="61"/>
        <source>Product help link changed</source>
        <translation>Le lien d&apos;aide du produit a changé</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="62"/>
        <source>New software version detected</source>
        <translation>Nouvelle version du logiciel détectée</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="63"/>
        <source>Serial number changed</source>
        <translation>Le numéro de série a changé</translation>
    </message>
    <message>
        <location filename="../../lists/audit_difference_texts.cpp" line="64"/>
        <source>A problem was found with the device configuration</source>
        <translation>Un problème a été détecté dans la configuration du périphérique</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="25"/>
        <source>%1 is not listed as a publisher on your VEX Server.</source>
        <translation>%1 ne figure pas parmi les éditeurs de votre serveur VEX.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="26"/>
        <source>Would you like to automatically add this to your list of publishers?</source>
        <translation>Voulez-vous l&apos;ajouter automatiquement à votre liste d&apos;éditeurs ?</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="27"/>
        <source>%1 is not listed as a vendor on your VEX Server.</source>
        <translation>%1 ne figure pas parmi les fournisseurs de votre serveur VEX.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="28"/>
        <source>Would you like to automatically add this to your list of vendors?</source>
        <translation>Voulez-vous l&apos;ajouter automatiquement à votre liste de fournisseurs ?</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="30"/>
        <source>%1 is not listed as a service providers on your VEX Server.</source>
        <translation>%1 ne figure pas parmi les prestataires de services de votre serveur VEX.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="31"/>
        <source>Would you like to automatically add this to your list of service providers?</source>
        <translation>Voulez-vous l&apos;ajouter automatiquement à votre liste de prestataires de services ?</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="32"/>
        <source>%1 is not listed as a site that you manage.</source>
        <translation>%1 ne figure pas parmi les sites que vous gérez.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="33"/>
        <source>Would you like to automatically add this to your list of managed sites?</source>
        <translation>Voulez-vous l&apos;ajouter automatiquement à votre liste de sites gérés ?</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="55"/>
        <source>The project &quot;%1&quot; does not exist on your VEX Server.</source>
        <translation>Le projet « %1 » n&apos;existe pas sur votre serveur VEX.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="56"/>
        <source>Would you like to automatically create a project with this name?</source>
        <translation>Voulez-vous créer automatiquement un projet portant ce nom ?</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="93"/>
        <source>This device is working properly.</source>
        <translation>Ce périphérique fonctionne correctement.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="94"/>
        <source>This device is not configured correctly.</source>
        <translation>Ce périphérique n&apos;est pas configuré correctement.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="95"/>
        <source>Windows cannot load the driver for this device.</source>
        <translation>Windows ne peut pas charger le pilote de ce périphérique.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="96"/>
        <source>The driver for this device might be corrupted, or your system may be running low on memory or other resources.</source>
        <translation>Le pilote de ce périphérique est peut-être endommagé, ou votre système manque de mémoire ou d&apos;autres ressources.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="97"/>
        <source>This device is not working properly. One of its drivers or your registry might be corrupted.</source>
        <translation>Ce périphérique ne fonctionne pas correctement. L&apos;un de ses pilotes ou votre registre est peut-être endommagé.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="98"/>
        <source>The driver for this device needs a resource that Windows cannot manage.</source>
        <translation>Le pilote de ce périphérique a besoin d&apos;une ressource que Windows ne peut pas gérer.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="99"/>
        <source>The boot configuration for this device conflicts with other devices.</source>
        <translation>La configuration de démarrage de ce périphérique est en conflit avec d&apos;autres périphériques.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="100"/>
        <source>Cannot filter.</source>
        <translation>Filtrage impossible.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="101"/>
        <source>The driver loader for the device is missing.</source>
        <translation>Le chargeur de pilote du périphérique est manquant.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="102"/>
        <source>This device is not working properly because the controlling firmware is reporting the resources for the device incorrectly.</source>
        <translation>Ce périphérique ne fonctionne pas correctement car le microprogramme de contrôle signale mal ses ressources.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="103"/>
        <source>This device cannot start.</source>
        <translation>Ce périphérique ne peut pas démarrer.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="104"/>
        <source>This device failed.</source>
        <translation>Ce périphérique a échoué.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="105"/>
        <source>This device cannot find enough free resources that it can use.</source>
        <translation>Ce périphérique ne trouve pas assez de ressources libres utilisables.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="106"/>
        <source>Windows cannot verify this device&apos;s resources.</source>
        <translation>Windows ne peut pas vérifier les ressources de ce périphérique.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="107"/>
        <source>This device cannot work properly until you restart your computer.</source>
        <translation>Ce périphérique ne peut pas fonctionner correctement tant que vous n&apos;avez pas redémarré l&apos;ordinateur.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="108"/>
        <source>This device is not working properly because there is probably a re-enumeration problem.</source>
        <translation>Ce périphérique ne fonctionne pas correctement, probablement à cause d&apos;un problème de réénumération.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="109"/>
        <source>Windows cannot identify all the resources this device uses.</source>
        <translation>Windows ne peut pas identifier toutes les ressources utilisées par ce périphérique.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="110"/>
        <source>This device is asking for an unknown resource type.</source>
        <translation>Ce périphérique demande un type de ressource inconnu.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="111"/>
        <source>Reinstall the drivers for this device.</source>
        <translation>Réinstallez les pilotes de ce périphérique.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="112"/>
        <source>Your registry might be corrupted.</source>
        <translation>Votre registre est peut-être endommagé.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="113"/>
        <source>Failure using the VxD loader.</source>
        <translation>Échec du chargeur VxD.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="114"/>
        <source>System failure: Try changing the driver for this device. If that does not work, see your hardware documentation. Windows is removing this device.</source>
        <translation>Défaillance du système : essayez de changer le pilote de ce périphérique. Si cela ne fonctionne pas, consultez la documentation de votre matériel. Windows supprime ce périphérique.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="115"/>
        <source>This device is disabled.</source>
        <translation>Ce périphérique est désactivé.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="116"/>
        <source>System failure: Try changing the driver for this device. If that doesn&apos;t work, see your hardware documentation.</source>
        <translation>Défaillance du système : essayez de changer le pilote de ce périphérique. Si cela ne fonctionne pas, consultez la documentation de votre matériel.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="117"/>
        <source>This device is not present, is not working properly, or does not have all its drivers installed.</source>
        <translation>Ce périphérique est absent, ne fonctionne pas correctement ou n&apos;a pas tous ses pilotes installés.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="118"/>
        <location filename="../../lists/desk_services.cpp" line="119"/>
        <source>Windows is still setting up this device.</source>
        <translation>Windows est encore en train de configurer ce périphérique.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="120"/>
        <source>This device does not have valid log configuration.</source>
        <translation>Ce périphérique n&apos;a pas de configuration logique valide.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="121"/>
        <source>The drivers for this device are not installed.</source>
        <translation>Les pilotes de ce périphérique ne sont pas installés.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="122"/>
        <source>This device is disabled because the firmware of the device did not give it the required resources.</source>
        <translation>Ce périphérique est désactivé car son microprogramme ne lui a pas fourni les ressources nécessaires.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="123"/>
        <source>This device is using an Interrupt Request (IRQ) resource that another device is using.</source>
        <translation>Ce périphérique utilise une ressource d&apos;interruption (IRQ) déjà utilisée par un autre périphérique.</translation>
    </message>
    <message>
        <location filename="../../lists/desk_services.cpp" line="124"/>
        <source>This device is not working properly because Windows cannot load the drivers required for this device.</source>
        <translation>Ce périphérique ne fonctionne pas correctement car Windows ne peut pas charger les pilotes nécessaires.</translation>
    </message>
    <message>
        <location filename="../../lists/list_table_model.cpp" line="192"/>
        <source>The field %1 needs a value.</source>
        <translation>Le champ %1 doit recevoir une valeur.</translation>
    </message>
    <message>
        <location filename="../../lists/reference_openers.cpp" line="25"/>
        <location filename="../../lists/reference_openers.cpp" line="48"/>
        <source>Device has been archived</source>
        <translation>Le périphérique a été archivé</translation>
    </message>
    <message>
        <location filename="../../lists/reference_openers.cpp" line="37"/>
        <source>Invalid device type</source>
        <translation>Type de périphérique non valide</translation>
    </message>
    <message>
        <location filename="../../lists/reference_openers.cpp" line="52"/>
        <source>Unable to locate machine.</source>
        <translation>Impossible de trouver la machine.</translation>
    </message>
    <message>
        <location filename="../../lists/window_openers.cpp" line="30"/>
        <source>This window is not available yet.</source>
        <translation>Cette fenêtre n&apos;est pas encore disponible.</translation>
    </message>
</context>
<context>
    <name>Logon</name>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="72"/>
        <source>Deskhub was unable to locate an VEX Server at %1</source>
        <translation>Deskhub n&apos;a pas trouvé de serveur VEX à l&apos;adresse %1</translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="79"/>
        <source>Server failed to initialize VEX databases.</source>
        <translation>Le serveur n&apos;a pas pu initialiser les bases de données VEX.</translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="80"/>
        <source>Do you want to run the database setup wizard?</source>
        <translation>Voulez-vous lancer l&apos;assistant de configuration de la base de données ?</translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="81"/>
        <source>No administrative user found for this server.</source>
        <translation>Aucun administrateur n&apos;a été trouvé pour ce serveur.</translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="82"/>
        <source>Do you want to run the administrator setup wizard?</source>
        <translation>Voulez-vous lancer l&apos;assistant de création de l&apos;administrateur ?</translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="89"/>
        <source>Connecting to server</source>
        <translation>Connexion au serveur</translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="94"/>
        <source>Authenticating</source>
        <translation>Authentification</translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="101"/>
        <source>Access denied.</source>
        <translation>Accès refusé.</translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="112"/>
        <source>Invalid user name or password - please try again</source>
        <translation>Nom d&apos;utilisateur ou mot de passe incorrect - veuillez réessayer</translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="115"/>
        <source>Access denied by server.</source>
        <translation>Accès refusé par le serveur.</translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="118"/>
        <source>Unexpected error during logon</source>
        <translation>Erreur inattendue lors de la connexion</translation>
    </message>
    <message>
        <location filename="../../session/server_status_wait.cpp" line="16"/>
        <source>Waiting for the server to bring its database up to date</source>
        <translation>En attente de la mise à jour de la base de données par le serveur</translation>
    </message>
    <message>
        <location filename="../../session/server_status_wait.cpp" line="20"/>
        <source>The server could not bring its database up to date (server status %1) after %2 tries. It tries again at each connection: try again later, or see the server&apos;s EventLog.txt.</source>
        <translation>Le serveur n&apos;a pas pu mettre sa base de données à jour (état du serveur %1) après %2 essais. Il réessaie à chaque connexion : réessayez plus tard ou consultez le fichier EventLog.txt du serveur.</translation>
    </message>
</context>
<context>
    <name>MonitorEvents</name>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="18"/>
        <source>VEX Server Authentication Failure, posting results for %1</source>
        <translation>Échec d&apos;authentification auprès du serveur VEX lors de l&apos;envoi des résultats de %1</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="20"/>
        <source>An unknown error occured on the server, while posting the results for %1</source>
        <translation>Une erreur inconnue s&apos;est produite sur le serveur lors de l&apos;envoi des résultats de %1</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="22"/>
        <source>Scanning machine: %1</source>
        <translation>Analyse de la machine : %1</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="24"/>
        <source>Ignoring %1 (alert level is Ignore)</source>
        <translation>%1 ignorée (niveau d&apos;alerte : Ignorer)</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="28"/>
        <source>Ignoring %1 (audit method is Snapshot)</source>
        <translation>%1 ignorée (méthode d&apos;audit : Instantané)</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="30"/>
        <source>Machine %1 scanned successfully</source>
        <translation>Machine %1 analysée avec succès</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="32"/>
        <source>Machine %1 audited successfully</source>
        <translation>Machine %1 auditée avec succès</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="40"/>
        <source>Connecting to VEX Server</source>
        <translation>Connexion au serveur VEX</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="41"/>
        <source>Server status OK</source>
        <translation>État du serveur : OK</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="42"/>
        <source>Server failed to initialize VEX databases</source>
        <translation>Le serveur n&apos;a pas pu initialiser les bases de données VEX</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="43"/>
        <source>No administrative user found for this server</source>
        <translation>Aucun administrateur trouvé pour ce serveur</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="44"/>
        <source>Authenticating</source>
        <translation>Authentification</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="45"/>
        <source>Access denied. Invalid monitor user for this server.</source>
        <translation>Accès refusé. Utilisateur de surveillance non valide pour ce serveur.</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="46"/>
        <source>Scan started</source>
        <translation>Analyse démarrée</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="47"/>
        <source>Scan Complete</source>
        <translation>Analyse terminée</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="58"/>
        <source>Error scanning network: %1</source>
        <translation>Erreur lors de l&apos;analyse du réseau : %1</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="59"/>
        <source>Error scanning snapshot: %1</source>
        <translation>Erreur lors de l&apos;analyse de l&apos;instantané : %1</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="60"/>
        <source>Error scanning machine: %1</source>
        <translation>Erreur lors de l&apos;analyse de la machine : %1</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="61"/>
        <source>Monitor Error: %1</source>
        <translation>Erreur de surveillance : %1</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="65"/>
        <source>VEX Monitor was unable to locate an VEX Server at %1</source>
        <translation>VEX Monitor n&apos;a trouvé aucun serveur VEX à l&apos;adresse %1</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="70"/>
        <source>Error connecting to %1: %2</source>
        <translation>Erreur de connexion à %1 : %2</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="71"/>
        <source>Unknown error occurred while auditing %1: %2</source>
        <translation>Erreur inconnue lors de l&apos;audit de %1 : %2</translation>
    </message>
    <message>
        <location filename="../../session/monitor_event_text.cpp" line="74"/>
        <source>Error while auditing %1: %2</source>
        <translation>Erreur lors de l&apos;audit de %1 : %2</translation>
    </message>
</context>
<context>
    <name>PrintReport</name>
    <message>
        <location filename="../print_report.cpp" line="22"/>
        <source>No printer is set up on this computer. You can preview the report, or save it as a PDF file.</source>
        <translation>Aucune imprimante n&apos;est installée sur cet ordinateur. Vous pouvez afficher l&apos;aperçu du rapport ou l&apos;enregistrer dans un fichier PDF.</translation>
    </message>
    <message>
        <location filename="../print_report.cpp" line="26"/>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <location filename="../print_report.cpp" line="28"/>
        <source>Save as PDF...</source>
        <translation>Enregistrer en PDF...</translation>
    </message>
    <message>
        <location filename="../print_report.cpp" line="40"/>
        <source>Save as PDF</source>
        <translation>Enregistrer en PDF</translation>
    </message>
    <message>
        <location filename="../print_report.cpp" line="41"/>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <location filename="../print_report.cpp" line="73"/>
        <source>Printed %1</source>
        <translation>Imprimé le %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../database_wizard.cpp" line="49"/>
        <source>https://www.postgresql.org/download/</source>
        <translation>https://www.postgresql.org/download/</translation>
    </message>
    <message>
        <location filename="../language_flags.cpp" line="21"/>
        <source>Change language to English</source>
        <translation>Passer en anglais</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <location filename="../../session/record_item.cpp" line="95"/>
        <source>The server holds no item %1</source>
        <translation>Le serveur ne contient aucun élément %1</translation>
    </message>
</context>
<context>
    <name>vex::client::AboutBox</name>
    <message>
        <location filename="../about_box.cpp" line="15"/>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="16"/>
        <source>No version information found</source>
        <translation>Aucune information de version trouvée</translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="18"/>
        <source>VEX Server version %1</source>
        <translation>Serveur VEX version %1</translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="19"/>
        <source>Solo Edition</source>
        <translation>Édition Solo</translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="36"/>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>vex::client::AdminWizard</name>
    <message>
        <location filename="../admin_wizard.cpp" line="82"/>
        <source>Administration Wizard</source>
        <translation>Assistant d&apos;administration</translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="83"/>
        <source>Administrator Setup Wizard</source>
        <translation>Assistant de configuration de l&apos;administrateur</translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="85"/>
        <source>Administrative Logon Details</source>
        <translation>Identifiants de l&apos;administrateur</translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="86"/>
        <source>Admin Username</source>
        <translation>Nom de l&apos;administrateur</translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="86"/>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="86"/>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="86"/>
        <source>Email Address</source>
        <translation>Adresse électronique</translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="87"/>
        <source>Username for the admin user</source>
        <translation>Nom d&apos;utilisateur de l&apos;administrateur</translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="87"/>
        <source>Password for the admin user</source>
        <translation>Mot de passe de l&apos;administrateur</translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="88"/>
        <source>Enter the password again</source>
        <translation>Saisissez de nouveau le mot de passe</translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="88"/>
        <source>Admin email address</source>
        <translation>Adresse électronique de l&apos;administrateur</translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="94"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="95"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="96"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>vex::client::DatabaseWizard</name>
    <message>
        <location filename="../database_wizard.cpp" line="189"/>
        <source>Database Setup Wizard</source>
        <translation>Assistant de configuration de la base de données</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="192"/>
        <source>Welcome to Quillmark Vexillar Server (VEX). VEX is composed of various modules which allow you to collaborate with co-workers, manage your IT Assets and maintain a help desk to support users both within and outside your organization.</source>
        <translation>Bienvenue dans Quillmark Vexillar Server (VEX). VEX se compose de plusieurs modules qui vous permettent de collaborer avec vos collègues, de gérer votre parc informatique et de tenir un service d&apos;assistance pour les utilisateurs, au sein de votre organisation comme à l&apos;extérieur.</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="208"/>
        <source>Database Location</source>
        <translation>Emplacement de la base de données</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="215"/>
        <source>Database Configuration</source>
        <translation>Configuration de la base de données</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="190"/>
        <source>Establish a PostgreSQL server</source>
        <translation>Mettre en place un serveur PostgreSQL</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="196"/>
        <source>To do this, VEX uses a PostgreSQL database to store data relating to each of these modules. As such, the first thing you will need to do is to establish a database server that VEX can use.</source>
        <translation>Pour cela, VEX enregistre les données de chacun de ces modules dans une base PostgreSQL. La première chose à faire est donc de mettre en place un serveur de bases de données que VEX pourra utiliser.</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="199"/>
        <source>If you do not have access to a PostgreSQL database server then you can install one for free (on Debian, the package postgresql); the button below opens its download page.</source>
        <translation>Si vous n&apos;avez pas accès à un serveur PostgreSQL, vous pouvez en installer un gratuitement (sous Debian, le paquet postgresql) ; le bouton ci-dessous ouvre sa page de téléchargement.</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="201"/>
        <source>I have a PostgreSQL server already</source>
        <translation>J&apos;ai déjà un serveur PostgreSQL</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="202"/>
        <source>I want to download PostgreSQL for FREE!</source>
        <translation>Je veux télécharger PostgreSQL GRATUITEMENT !</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="203"/>
        <source>Specify the location of your PostgreSQL server</source>
        <translation>Indiquez l&apos;emplacement de votre serveur PostgreSQL</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="205"/>
        <source>Once you have a PostgreSQL server installed and running, you then need to provide the location of this server so that VEX Server can make use of this. Exactly how VEX connects to your PostgreSQL server will depend on where your server is located.</source>
        <translation>Une fois votre serveur PostgreSQL installé et démarré, indiquez son emplacement pour que VEX Server puisse l&apos;utiliser. La façon dont VEX se connecte à votre serveur PostgreSQL dépend de l&apos;endroit où il se trouve.</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="209"/>
        <source>PostgreSQL is installed on this machine</source>
        <translation>PostgreSQL est installé sur cette machine</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="210"/>
        <source>Cluster Port</source>
        <translation>Port de l&apos;instance</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="211"/>
        <source>If this machine runs several PostgreSQL clusters, you can enter the port of the one to use here</source>
        <translation>Si cette machine fait tourner plusieurs instances PostgreSQL, saisissez ici le port de celle à utiliser</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="213"/>
        <source>Leave the port blank to use the machine&apos;s default PostgreSQL cluster.</source>
        <translation>Laissez le port vide pour utiliser l&apos;instance PostgreSQL par défaut de la machine.</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="214"/>
        <source>I have access to a PostgreSQL server on the network</source>
        <translation>J&apos;ai accès à un serveur PostgreSQL sur le réseau</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="217"/>
        <source>The final step in the Database Wizard is to provide VEX with the username and password of a user that has access to your PostgreSQL server. This should typically be either the superuser (postgres) or a user who may create databases.</source>
        <translation>La dernière étape de l&apos;assistant consiste à donner à VEX le nom et le mot de passe d&apos;un utilisateur ayant accès à votre serveur PostgreSQL. Il s&apos;agit généralement du superutilisateur (postgres) ou d&apos;un utilisateur autorisé à créer des bases de données.</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="221"/>
        <source>If the Database Name that you enter below does not exist then VEX will create a database with that name for you and build the necessary database structure within that new database catalog. Alternatively you can have your database administrator create the VEX databases for you by providing him or her with the create_db.sql in your the VEX program installation directory.</source>
        <translation>Si la base de données que vous indiquez ci-dessous n&apos;existe pas, VEX la crée pour vous et y construit la structure nécessaire. Vous pouvez aussi demander à votre administrateur de bases de données de créer les bases VEX en lui fournissant le fichier create_db.sql du dossier d&apos;installation de VEX.</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="225"/>
        <source>Database Settings</source>
        <translation>Paramètres de la base de données</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="226"/>
        <source>Server Address</source>
        <translation>Adresse du serveur</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="226"/>
        <source>Catalogue</source>
        <translation>Catalogue</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="226"/>
        <source>Username</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="226"/>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="228"/>
        <source>The address of your PostgreSQL server: a host name, host:port, or the folder of its socket</source>
        <translation>L&apos;adresse de votre serveur PostgreSQL : un nom d&apos;hôte, hôte:port ou le dossier de son socket</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="230"/>
        <source>The PostgreSQL user name to be used when connecting to the database server</source>
        <translation>Le nom d&apos;utilisateur PostgreSQL à employer pour se connecter au serveur de bases de données</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="231"/>
        <source>The password that protects your PostgreSQL user account from unauthorized access</source>
        <translation>Le mot de passe qui protège votre compte PostgreSQL contre les accès non autorisés</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="238"/>
        <source>Your PostgreSQL server MUST be configured to accept password logons from this machine, otherwise Vexillar Server will not be able to connect to your databases.</source>
        <translation>Votre serveur PostgreSQL DOIT accepter les connexions par mot de passe depuis cette machine, sans quoi Vexillar Server ne pourra pas se connecter à vos bases de données.</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="240"/>
        <source>For details, see the PostgreSQL documentation: </source>
        <translation>Pour en savoir plus, consultez la documentation de PostgreSQL : </translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="241"/>
        <source>https://www.postgresql.org/docs/15/client-authentication.html</source>
        <translation>https://docs.postgresql.fr/15/client-authentication.html</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="242"/>
        <source>Configuring Client Authentication</source>
        <translation>Configurer l&apos;authentification des clients</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="229"/>
        <source>The name of the database catalogue that contains your VEX Server databases, on the database server</source>
        <translation>Le nom du catalogue qui contient les bases de données de VEX Server sur le serveur de base de données</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="237"/>
        <source>Important</source>
        <translation>Important</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="243"/>
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="244"/>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="245"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="246"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="247"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>vex::client::LogonWindow</name>
    <message>
        <location filename="../logon_window.cpp" line="108"/>
        <source>VEX Server Logon</source>
        <translation>Connexion au serveur VEX</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="108"/>
        <source>VEX Logon</source>
        <translation>Connexion VEX</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="113"/>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="113"/>
        <source>The language that you would like to use</source>
        <translation>La langue que vous souhaitez utiliser</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="114"/>
        <source>Server URL</source>
        <translation>Adresse du serveur</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="114"/>
        <source>The location of your VEX Server</source>
        <translation>L&apos;emplacement de votre serveur VEX</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="115"/>
        <source>Username</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="115"/>
        <source>Your username</source>
        <translation>Votre nom d&apos;utilisateur</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="116"/>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="117"/>
        <source>The password that you use to prevent unauthorized access to your VEX Server user account</source>
        <translation>Le mot de passe qui protège votre compte d&apos;utilisateur VEX Server contre les accès non autorisés</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="118"/>
        <source>Remember password</source>
        <translation>Mémoriser le mot de passe</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="119"/>
        <source>Have VEX remember your username and password, until you log off explicitly</source>
        <translation>VEX retient votre nom d&apos;utilisateur et votre mot de passe jusqu&apos;à ce que vous vous déconnectiez explicitement</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="120"/>
        <source>Logon</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="121"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="122"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>vex::client::QuestionBox</name>
    <message>
        <location filename="../confirm_boxes.cpp" line="14"/>
        <source>VEX Assistant</source>
        <translation>Assistant VEX</translation>
    </message>
    <message>
        <location filename="../confirm_boxes.cpp" line="14"/>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <location filename="../confirm_boxes.cpp" line="23"/>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <location filename="../confirm_boxes.cpp" line="26"/>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <location filename="../confirm_boxes.cpp" line="36"/>
        <source>Don&apos;t ask me again</source>
        <translation>Ne plus me demander</translation>
    </message>
</context>
<context>
    <name>vex::client::DateBox</name>
    <message>
        <location filename="../date_box.cpp" line="119"/>
        <source>%1 is not a date. Type a date such as %2 or %3.</source>
        <translation>%1 n&apos;est pas une date. Tapez une date comme %2 ou %3.</translation>
    </message>
    <message>
        <source>A date is needed. Type a date such as %1 or %2.</source>
        <translation>Une date est nécessaire. Tapez une date comme %1 ou %2.</translation>
    </message>
    <message>
        <source>%1 is out of range. Type a date from %2 to %3.</source>
        <translation>%1 est hors limites. Tapez une date du %2 au %3.</translation>
    </message>
    <message>
        <source>%1 does not exist here: the clock skips that time on that day. Type a time before or after the change of time.</source>
        <translation>%1 n&apos;existe pas ici : l&apos;horloge saute cette heure ce jour-là. Tapez une heure avant ou après le changement d&apos;heure.</translation>
    </message>
</context>
<context>
    <name>vex::client::ListFailureNote</name>
    <message>
        <location filename="../list_failure_note.cpp" line="12"/>
        <source>Try Again</source>
        <translation>Réessayer</translation>
    </message>
</context>
<context>
    <name>vex::client::RecordWindow</name>
    <message>
        <location filename="../record_window.cpp" line="96"/>
        <source>Save and Close</source>
        <translation>Enregistrer et fermer</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="97"/>
        <source>Save any changes and close the current window</source>
        <translation>Enregistrer les modifications et fermer la fenêtre</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="98"/>
        <source>Save and New</source>
        <translation>Enregistrer et nouveau</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="99"/>
        <source>Save any changes and create a new item</source>
        <translation>Enregistrer les modifications et créer un nouvel élément</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="100"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="101"/>
        <source>Cancel any changes and close this window</source>
        <translation>Annuler les modifications et fermer cette fenêtre</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="102"/>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="103"/>
        <source>Print the details of this item</source>
        <translation>Imprimer les détails de cet élément</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="104"/>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="105"/>
        <source>Preview a printed report of the current item</source>
        <translation>Aperçu avant impression de l&apos;élément actuel</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="106"/>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="107"/>
        <source>Delete this item and close the current window</source>
        <translation>Supprimer cet élément et fermer la fenêtre</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="108"/>
        <location filename="../record_window.cpp" line="111"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="109"/>
        <source>Show the help contents</source>
        <translation>Afficher le sommaire de l&apos;aide</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="110"/>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="112"/>
        <source>Item Details</source>
        <translation>Détails de l&apos;élément</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="134"/>
        <source>Posting changes to server</source>
        <translation>Envoi des modifications au serveur</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="180"/>
        <source>Are you sure you wish to cancel any changes that you&apos;ve made and close this dialog.</source>
        <translation>Voulez-vous vraiment annuler vos modifications et fermer cette fenêtre ?</translation>
    </message>
</context>
<context>
    <name>DialogPrompts</name>
    <message>
        <source>No program on this computer could open this file. It is here:</source>
        <translation>Aucun programme de cet ordinateur n&apos;a pu ouvrir ce fichier. Il se trouve ici :</translation>
    </message>
    <message>
        <source>No web browser could be started to open this page. Copy its address into a browser:</source>
        <translation>Aucun navigateur web n&apos;a pu être lancé pour ouvrir cette page. Copiez son adresse dans un navigateur :</translation>
    </message>
</context>
<context>
    <name>CloseQuestion</name>
    <message>
        <source>Save changes before closing this window?</source>
        <translation>Enregistrer les modifications avant de fermer cette fenêtre ?</translation>
    </message>
    <message>
        <source>Save changes to &quot;%1&quot; before closing this window?</source>
        <translation>Enregistrer les modifications de « %1 » avant de fermer cette fenêtre ?</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This alert</source>
        <translation>cette alerte</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This appointment</source>
        <translation>ce rendez-vous</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This article</source>
        <translation>cet article</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This category</source>
        <translation>cette catégorie</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This contact</source>
        <translation>ce contact</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This currency</source>
        <translation>cette devise</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This disk</source>
        <translation>ce disque</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This folder</source>
        <translation>ce dossier</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This group</source>
        <translation>ce groupe</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This help call</source>
        <translation>cet appel</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This machine</source>
        <translation>cette machine</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This software installation</source>
        <translation>cette installation de logiciel</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This message</source>
        <translation>ce message</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This stock item</source>
        <translation>cet article divers</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This loan</source>
        <translation>ce prêt</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This monitor</source>
        <translation>ce moniteur</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This network adapter</source>
        <translation>cette carte réseau</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This machine of the network</source>
        <translation>cette machine du réseau</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This network</source>
        <translation>ce réseau</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This organization</source>
        <translation>cette organisation</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This device</source>
        <translation>ce périphérique</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This processor</source>
        <translation>ce processeur</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This project</source>
        <translation>ce projet</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This slot</source>
        <translation>cet emplacement</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This software product</source>
        <translation>ce logiciel</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This software asset</source>
        <translation>cet actif logiciel</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This task</source>
        <translation>cette tâche</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This profile</source>
        <translation>ce profil</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This user</source>
        <translation>cet utilisateur</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This user&apos;s rights</source>
        <translation>les droits de cet utilisateur</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This user&apos;s groups</source>
        <translation>les groupes de cet utilisateur</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This video controller</source>
        <translation>ce contrôleur vidéo</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This report folder</source>
        <translation>ce dossier de rapports</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This report</source>
        <translation>ce rapport</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>This record</source>
        <translation>cet enregistrement</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>%1 was changed by another user since you opened it: reopen it and enter your changes again</source>
        <translation>Un autre utilisateur a modifié %1 depuis son ouverture : rouvrez la fenêtre et saisissez de nouveau vos modifications</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>%1 was deleted by another user since you opened it: your changes were not saved</source>
        <translation>Un autre utilisateur a supprimé %1 depuis son ouverture : vos modifications n&apos;ont pas été enregistrées</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>%1 no longer exists: another user merged or removed it since you opened it, and your changes were not saved</source>
        <translation>Un autre utilisateur a fusionné ou supprimé %1 depuis son ouverture : vos modifications n&apos;ont pas été enregistrées</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>%1 were changed by another user since you opened them: reopen the user and enter your changes again</source>
        <translation>Un autre utilisateur a modifié %1 depuis leur ouverture : rouvrez l&apos;utilisateur et saisissez de nouveau vos modifications</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>There is no help call %1</source>
        <translation>Il n&apos;existe pas d&apos;appel d&apos;assistance %1</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>Help call %1 was merged into help call %2</source>
        <translation>L&apos;appel d&apos;assistance %1 a été fusionné dans l&apos;appel d&apos;assistance %2</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>Help call %1 was merged into help call %2, which was deleted</source>
        <translation>L&apos;appel d&apos;assistance %1 a été fusionné dans l&apos;appel d&apos;assistance %2, qui a été supprimé</translation>
    </message>
    <message>
        <location filename="../../session/refusal_text.cpp"/>
        <source>Help call %1 was merged into help call %2, which no longer exists</source>
        <translation>L&apos;appel d&apos;assistance %1 a été fusionné dans l&apos;appel d&apos;assistance %2, qui n&apos;existe plus</translation>
    </message>
</context>
<context>
    <name>MessageDeletion</name>
    <message>
        <location filename="../../lists/message_deletion.cpp"/>
        <source>Help call %1 has no other message: it is deleted too.</source>
        <translation>L&apos;appel %1 n&apos;a pas d&apos;autre message : il est supprimé aussi.</translation>
    </message>
    <message>
        <location filename="../../lists/message_deletion.cpp"/>
        <source>Help call %1 has no other message: it is deleted too, with its tasks.</source>
        <translation>L&apos;appel %1 n&apos;a pas d&apos;autre message : il est supprimé aussi, avec ses tâches.</translation>
    </message>
    <message>
        <location filename="../../lists/message_deletion.cpp"/>
        <source>Help calls %1 have no other message: they are deleted too.</source>
        <translation>Les appels %1 n&apos;ont pas d&apos;autre message : ils sont supprimés aussi.</translation>
    </message>
    <message>
        <location filename="../../lists/message_deletion.cpp"/>
        <source>Help calls %1 have no other message: they are deleted too, with their tasks.</source>
        <translation>Les appels %1 n&apos;ont pas d&apos;autre message : ils sont supprimés aussi, avec leurs tâches.</translation>
    </message>
</context>
<context>
    <name>FilterBuilder</name>
    <message>
        <source>like</source>
        <translation>comme</translation>
    </message>
    <message>
        <source>not like</source>
        <translation>pas comme</translation>
    </message>
    <message>
        <source>between</source>
        <translation>entre</translation>
    </message>
    <message>
        <source>not between</source>
        <translation>pas entre</translation>
    </message>
    <message>
        <source>in</source>
        <translation>dans</translation>
    </message>
    <message>
        <source>not in</source>
        <translation>pas dans</translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>hier</translation>
    </message>
    <message>
        <source>today</source>
        <translation>aujourd&apos;hui</translation>
    </message>
    <message>
        <source>tomorrow</source>
        <translation>demain</translation>
    </message>
    <message>
        <source>last week</source>
        <translation>la semaine dernière</translation>
    </message>
    <message>
        <source>last month</source>
        <translation>le mois dernier</translation>
    </message>
    <message>
        <source>last year</source>
        <translation>l&apos;année dernière</translation>
    </message>
    <message>
        <source>this week</source>
        <translation>cette semaine</translation>
    </message>
    <message>
        <source>this month</source>
        <translation>ce mois-ci</translation>
    </message>
    <message>
        <source>this year</source>
        <translation>cette année</translation>
    </message>
    <message>
        <source>next week</source>
        <translation>la semaine prochaine</translation>
    </message>
    <message>
        <source>next month</source>
        <translation>le mois prochain</translation>
    </message>
    <message>
        <source>next year</source>
        <translation>l&apos;année prochaine</translation>
    </message>
</context>
</TS>
