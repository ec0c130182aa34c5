<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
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
        <translation>Vous devez indiquer un nom d'utilisateur pour le compte administrateur !</translation>
    </message>
    <message>
        <location filename="../../session/admin_setup.cpp" line="28"/>
        <source>Creating admin user</source>
        <translation>Création de l'administrateur</translation>
    </message>
</context>
<context>
    <name>Common</name>
    <message>
        <location filename="../../session/result_check.cpp" line="10"/>
        <source>Authentication Failure - please login.</source>
        <translation>Échec de l'authentification - veuillez vous connecter.</translation>
    </message>
    <message>
        <location filename="../../session/result_check.cpp" line="15"/>
        <source>Access denied.</source>
        <translation>Accès refusé.</translation>
    </message>
    <message>
        <location filename="../../session/result_check.cpp" line="18"/>
        <source>There was an error processing your request on the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../session/result_check.cpp" line="21"/>
        <source>The password given does not match the current password.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatabaseWizard</name>
    <message>
        <location filename="../../session/database_setup.cpp" line="17"/>
        <source>https://www.example.org/vex/kb/database-connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../session/database_setup.cpp" line="22"/>
        <source>Initializing database settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../session/database_setup.cpp" line="28"/>
        <source>VEX Server was unable to establish a connection to your databases.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../session/database_setup.cpp" line="29"/>
        <source>The following error was returned: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../session/database_setup.cpp" line="36"/>
        <source>Would you like to view the article in our Knowledge Base that describes some possible solutions to this problem?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../session/database_setup.cpp" line="45"/>
        <source>Authentication failure - Unable to establish VEX databases using specified login name and password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../session/database_setup.cpp" line="47"/>
        <source>We recommend you use the sa login for this part of the setup process.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../session/database_setup.cpp" line="50"/>
        <source>Access denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../session/database_setup.cpp" line="53"/>
        <source>Error - unable to verify database connection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Logon</name>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="68"/>
        <source>Deskhub was unable to locate an VEX Server at %1</source>
        <translation>Deskhub n'a pas trouvé de serveur VEX à l'adresse %1</translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="75"/>
        <source>Server failed to initialize VEX databases.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="76"/>
        <source>Do you want to run the database setup wizard?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="77"/>
        <source>No administrative user found for this server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="78"/>
        <source>Do you want to run the administrator setup wizard?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="85"/>
        <source>Connecting to server</source>
        <translation>Connexion au serveur</translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="90"/>
        <source>Authenticating</source>
        <translation>Authentification</translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="97"/>
        <source>Access denied.</source>
        <translation>Accès refusé.</translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="108"/>
        <source>Invalid user name or password - please try again</source>
        <translation>Nom d'utilisateur ou mot de passe incorrect - veuillez réessayer</translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="111"/>
        <source>Access denied by server.</source>
        <translation>Accès refusé par le serveur.</translation>
    </message>
    <message>
        <location filename="../../session/logon_attempt.cpp" line="114"/>
        <source>Unexpected error during logon</source>
        <translation>Erreur inattendue lors de la connexion</translation>
    </message>
    <message>
        <location filename="../../session/server_status_wait.cpp" line="16"/>
        <source>Waiting for the server to bring its database up to date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../session/server_status_wait.cpp" line="20"/>
        <source>The server could not bring its database up to date (server status %1) after %2 tries. It tries again at each connection: try again later, or see the server&apos;s EventLog.txt.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../database_wizard.cpp" line="49"/>
        <source>https://www.postgresql.org/download/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../language_flags.cpp" line="21"/>
        <source>Change language to English</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <location filename="../../session/record_item.cpp" line="25"/>
        <source>The server holds no item %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vex::client::AboutBox</name>
    <message>
        <location filename="../about_box.cpp" line="26"/>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="27"/>
        <source>No version information found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="29"/>
        <source>VEX Server version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="30"/>
        <source>Solo Edition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="45"/>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="45"/>
        <source>https://www.example.org/vex/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="46"/>
        <source>Ordering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="46"/>
        <source>https://www.example.org/vex/order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="47"/>
        <source>Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="47"/>
        <source>https://www.example.org/vex/support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="49"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vex::client::AdminWizard</name>
    <message>
        <location filename="../admin_wizard.cpp" line="82"/>
        <source>Administration Wizard</source>
        <translation>Assistant d'administration</translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="83"/>
        <source>Administrator Setup Wizard</source>
        <translation>Assistant de configuration de l'administrateur</translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="85"/>
        <source>Administrative Logon Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="86"/>
        <source>Admin Username</source>
        <translation>Nom de l'administrateur</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="87"/>
        <source>Password for the admin user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="88"/>
        <source>Enter the password again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../admin_wizard.cpp" line="88"/>
        <source>Admin email address</source>
        <translation type="unfinished"></translation>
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
        <location filename="../database_wizard.cpp" line="190"/>
        <source>Establish an SQL Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="192"/>
        <source>Welcome to Quillmark Vexillar Server (VEX). VEX is composed of various modules which allow you to collaborate with co-workers, manage your IT Assets and maintain a help desk to support users both within and outside your organization.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="196"/>
        <source>To do this, VEX uses an MSDE or MS SQL Server 2000 database to store data relating to each of these modules. As such, the first thing you will need to do is to establish a database server that VEX can use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="199"/>
        <source>If you do not have access to an MS SQL Server 2000 database server then you can obtain a free copy of MSDE 2000 from Microsoft, by clicking on the button below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="201"/>
        <source>I have an SQL Server already</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="202"/>
        <source>I want to download MSDE for FREE!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="203"/>
        <source>Specify the location of your SQL Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="205"/>
        <source>Once you have an SQL Server installed and running, you then need to provide the location of this SQL Server so that VEX Server can make use of this. Exactly how VEX connects to your SQL Server will depend on where your server is located.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="208"/>
        <source>Database Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="209"/>
        <source>MSDE or MS SQL Server is installed on this machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="210"/>
        <source>Instance Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="211"/>
        <source>If your MSDE or MSSQL server was installed as a named instance, you can enter the instance name here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="213"/>
        <source>If the setup for MSDE or MSSQL was not run on this machine using the INSTANCENAME parameter, then you should leave the instance name blank.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="215"/>
        <source>I have access to an MS SQL Server on the network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="216"/>
        <source>Database Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="218"/>
        <source>The final step in the Database Wizard is to provide VEX with the username and password of a user that has access to your SQL Server. This should typically be either the Server Administrator (sa) or the database owner (dbo).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="222"/>
        <source>If the Database Name that you enter below does not exist then VEX will create a database with that name for you and build the necessary database structure within that new database catalog. Alternatively you can have your database administrator create the VEX databases for you by providing him or her with the create_db.sql in your the VEX program installation directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="226"/>
        <source>Database Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="227"/>
        <source>Server Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="227"/>
        <source>Catalogue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="227"/>
        <source>Username</source>
        <translation>Nom d'utilisateur</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="227"/>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="229"/>
        <source>The URL of your MS SQL Server 2000 or MSDE 2000 database server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="230"/>
        <source>The name of the database catalogue that contains your VEX Server databases, on the database server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="231"/>
        <source>The SQL Server user name to be used when connecting to the database server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="232"/>
        <source>The password that protects your SQL Server user account from unauthorized access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="238"/>
        <source>Important</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="239"/>
        <source>Your SQL Server MUST be configured to accept SQL Server Authentication, otherwise Vexillar Server will not be able to connect to your databases.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="241"/>
        <source>For details, see our FAQ: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="242"/>
        <source>https://www.example.org/vex/kb/sql-authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="243"/>
        <source>Configuring SQL Authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="244"/>
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="245"/>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="246"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="247"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../database_wizard.cpp" line="248"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>vex::client::GroupWindow</name>
    <message>
        <location filename="../group_window.cpp" line="40"/>
        <location filename="../group_window.cpp" line="55"/>
        <source>Group Details</source>
        <translation>Détails du groupe</translation>
    </message>
    <message>
        <location filename="../group_window.cpp" line="59"/>
        <source>Group Name</source>
        <translation>Nom du groupe</translation>
    </message>
    <message>
        <location filename="../group_window.cpp" line="60"/>
        <source>The name used to refer to this group</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vex::client::LogonWindow</name>
    <message>
        <location filename="../logon_window.cpp" line="106"/>
        <source>VEX Server Logon</source>
        <translation>Connexion au serveur VEX</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="106"/>
        <source>VEX Logon</source>
        <translation>Connexion VEX</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="111"/>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="111"/>
        <source>The language that you would like to use</source>
        <translation>La langue que vous souhaitez utiliser</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="112"/>
        <source>Server URL</source>
        <translation>Adresse du serveur</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="112"/>
        <source>The location of your VEX Server</source>
        <translation>L'emplacement de votre serveur VEX</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="113"/>
        <source>Username</source>
        <translation>Nom d'utilisateur</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="113"/>
        <source>Your username</source>
        <translation>Votre nom d'utilisateur</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="114"/>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="115"/>
        <source>The password that you use to prevent unauthorized access to your VEX Server user account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="116"/>
        <source>Remember password</source>
        <translation>Mémoriser le mot de passe</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="117"/>
        <source>Have VEX remember your username and password, until you log off explicitly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="118"/>
        <source>Logon</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="119"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../logon_window.cpp" line="120"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>vex::client::QuestionBox</name>
    <message>
        <location filename="../confirm_boxes.cpp" line="14"/>
        <source>VEX Assistant</source>
        <translation type="unfinished"></translation>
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
        <location filename="../confirm_boxes.cpp" line="36"/>
        <source>Don&apos;t ask me again</source>
        <translation>Ne plus me demander</translation>
    </message>
</context>
<context>
    <name>vex::client::RecordWindow</name>
    <message>
        <location filename="../record_window.cpp" line="77"/>
        <source>Save and Close</source>
        <translation>Enregistrer et fermer</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="78"/>
        <source>Save any changes and close the current window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="79"/>
        <source>Save and New</source>
        <translation>Enregistrer et nouveau</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="80"/>
        <source>Save any changes and create a new item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="81"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="82"/>
        <source>Cancel any changes and close this window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="83"/>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="84"/>
        <source>Print the details of this item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="85"/>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="86"/>
        <source>Preview a printed report of the current item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="87"/>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="88"/>
        <source>Delete this item and close the current window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="89"/>
        <location filename="../record_window.cpp" line="92"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="90"/>
        <source>Show the help contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="91"/>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="93"/>
        <source>Item Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="115"/>
        <source>Posting changes to server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="148"/>
        <source>Are you sure you wish to cancel any changes that you&apos;ve made and close this dialog.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../record_window.cpp" line="160"/>
        <source>Save changes before closing this window?</source>
        <translation>Enregistrer les modifications avant de fermer cette fenêtre ?</translation>
    </message>
</context>
</TS>
