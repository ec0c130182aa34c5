<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Networks</name>
    <message>
        <location filename="../machine_wizard.cpp" line="39"/>
        <source>Machine Wizard</source>
        <translation>Assistant Machine</translation>
    </message>
    <message>
        <location filename="../wizard_buttons.cpp" line="9"/>
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <location filename="../wizard_buttons.cpp" line="10"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../wizard_buttons.cpp" line="15"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../wizard_buttons.cpp" line="11"/>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <location filename="../machine_wizard.cpp" line="58"/>
        <source>How do you want to obtain the new machine&apos;s details?</source>
        <translation>Comment voulez-vous obtenir les informations de la nouvelle machine ?</translation>
    </message>
    <message>
        <location filename="../machine_wizard.cpp" line="60"/>
        <source>Audit a machine on your network</source>
        <translation>Auditer une machine de votre réseau</translation>
    </message>
    <message>
        <location filename="../machine_wizard.cpp" line="63"/>
        <source>Add the machine from a snapshot file</source>
        <translation>Ajouter la machine à partir d&apos;un fichier d&apos;instantané</translation>
    </message>
    <message>
        <location filename="../machine_wizard.cpp" line="65"/>
        <source>Add the machine manually</source>
        <translation>Ajouter la machine manuellement</translation>
    </message>
    <message>
        <location filename="../machine_wizard.cpp" line="69"/>
        <source>Note: Deskhub can not audit or monitor machines that you add manually</source>
        <translation>Remarque : Deskhub ne peut ni auditer ni surveiller les machines ajoutées manuellement</translation>
    </message>
    <message>
        <location filename="../machine_wizard.cpp" line="94"/>
        <source>Please specify the location of the snapshot file to use:</source>
        <translation>Indiquez l&apos;emplacement du fichier d&apos;instantané à utiliser :</translation>
    </message>
    <message>
        <location filename="../machine_wizard.cpp" line="112"/>
        <source>Machine Name</source>
        <translation>Nom de la machine</translation>
    </message>
    <message>
        <location filename="../machine_wizard.cpp" line="114"/>
        <source>Which network is the machine connected to?</source>
        <translation>À quel réseau la machine est-elle connectée ?</translation>
    </message>
    <message>
        <location filename="../machine_wizard.cpp" line="172"/>
        <source>Getting networks</source>
        <translation>Lecture des réseaux</translation>
    </message>
    <message>
        <location filename="../machine_wizard.cpp" line="199"/>
        <source>You must define a network before you can audit machines remotely</source>
        <translation>Vous devez définir un réseau avant de pouvoir auditer des machines à distance</translation>
    </message>
    <message>
        <location filename="../machine_wizard.cpp" line="204"/>
        <source>VEX Deskhub has detected that you do not currently have any networks defined in your inventory. Would you like to run the Network Wizard now?</source>
        <translation>VEX Deskhub a détecté qu&apos;aucun réseau n&apos;est encore défini dans votre inventaire. Voulez-vous lancer l&apos;Assistant Réseau maintenant ?</translation>
    </message>
    <message>
        <location filename="../machine_wizard.cpp" line="221"/>
        <source>VEX Snapshot Files (*.vxs)</source>
        <translation>Fichiers d&apos;instantané VEX (*.vxs)</translation>
    </message>
    <message>
        <location filename="../machine_wizard.cpp" line="237"/>
        <source>%1 cannot be imported: it is not a snapshot file, or it is damaged.</source>
        <translation>%1 ne peut pas être importé : ce n&apos;est pas un fichier d&apos;instantané, ou il est endommagé.</translation>
    </message>
    <message>
        <source>Please specify the snapshot file to import.</source>
        <translation>Veuillez indiquer le fichier d&apos;instantané à importer.</translation>
    </message>
    <message>
        <source>No snapshot file was found at %1.</source>
        <translation>Aucun fichier d&apos;instantané n&apos;a été trouvé à l&apos;emplacement %1.</translation>
    </message>
    <message>
        <location filename="../machine_wizard.cpp" line="259"/>
        <source>You must enter a Machine UNC</source>
        <translation>Vous devez saisir le nom UNC d&apos;une machine</translation>
    </message>
    <message>
        <location filename="../machine_wizard.cpp" line="269"/>
        <source>&quot;%1&quot; is not a machine name: use a host name or an IP address.</source>
        <translation>« %1 » n&apos;est pas un nom de machine : utilisez un nom d&apos;hôte ou une adresse IP.</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="37"/>
        <source>Monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="37"/>
        <source>Tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="38"/>
        <source>Wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="38"/>
        <source>Thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="39"/>
        <source>Friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="39"/>
        <source>Saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="40"/>
        <source>Sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="42"/>
        <source>at any time</source>
        <translation>à toute heure</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="43"/>
        <source>during these hours</source>
        <translation>pendant ces heures</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="44"/>
        <source>outside these hours</source>
        <translation>en dehors de ces heures</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="66"/>
        <source>Monitor</source>
        <translation>Moniteur</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="67"/>
        <source>Restrictions</source>
        <translation>Restrictions</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="89"/>
        <source>The name of the machine where the monitor is installed</source>
        <translation>Le nom de la machine sur laquelle le moniteur est installé</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="93"/>
        <source>The network that is being monitored by this monitor</source>
        <translation>Le réseau surveillé par ce moniteur</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="96"/>
        <location filename="../monitor_details_window.cpp" line="285"/>
        <source>Audit network every</source>
        <translation>Auditer le réseau tous les</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="105"/>
        <location filename="../monitor_details_window.cpp" line="282"/>
        <source>Monitor name</source>
        <translation>Nom du moniteur</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="106"/>
        <location filename="../monitor_details_window.cpp" line="283"/>
        <source>Monitoring</source>
        <translation>Réseau surveillé</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="107"/>
        <location filename="../monitor_details_window.cpp" line="284"/>
        <source>Directory to check for snapshot files</source>
        <translation>Dossier où chercher les fichiers d&apos;instantané</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="109"/>
        <source>Which machines do you want to include in the audit?</source>
        <translation>Quelles machines voulez-vous inclure dans l&apos;audit ?</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="110"/>
        <location filename="../monitor_details_window.cpp" line="287"/>
        <source>Find new machines</source>
        <translation>Rechercher les nouvelles machines</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="112"/>
        <location filename="../monitor_details_window.cpp" line="288"/>
        <source>Audit machines that haven&apos;t been audited</source>
        <translation>Auditer les machines jamais auditées</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="114"/>
        <location filename="../monitor_details_window.cpp" line="290"/>
        <source>Scan existing machines for changes</source>
        <translation>Rechercher les modifications des machines existantes</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="127"/>
        <source>Restrict audits to the following days</source>
        <translation>Limiter les audits aux jours suivants</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="141"/>
        <location filename="../monitor_details_window.cpp" line="298"/>
        <source>start</source>
        <translation>début</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="143"/>
        <location filename="../monitor_details_window.cpp" line="298"/>
        <source>stop</source>
        <translation>fin</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="147"/>
        <source>Concurrent Audits</source>
        <translation>Audits simultanés</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="150"/>
        <source>The monitor can audit several machines at once, which makes a scan of a large network much shorter.</source>
        <translation>Le moniteur peut auditer plusieurs machines à la fois, ce qui raccourcit beaucoup l&apos;analyse d&apos;un grand réseau.</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="152"/>
        <source>Each audit running at once takes memory and network capacity on the machine of the monitor: raise the limit only as far as that machine allows.</source>
        <translation>Chaque audit simultané consomme de la mémoire et de la bande passante sur la machine du moniteur : n&apos;augmentez la limite que dans la mesure où cette machine le permet.</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="162"/>
        <location filename="../monitor_details_window.cpp" line="300"/>
        <source>Audit thread limit</source>
        <translation>Nombre maximal d&apos;audits simultanés</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="192"/>
        <location filename="../monitor_details_window.cpp" line="281"/>
        <source>Monitor Details</source>
        <translation>Détails du moniteur</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="198"/>
        <source>Getting list of networks</source>
        <translation>Lecture de la liste des réseaux</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="262"/>
        <source>Deleting the network monitor from your inventory will prevent it from functioning correctly on the machine where it is installed. Are you REALLY sure you want to delete this network monitor now?</source>
        <translation>Supprimer le moniteur réseau de votre inventaire l&apos;empêchera de fonctionner correctement sur la machine où il est installé. Voulez-vous VRAIMENT supprimer ce moniteur réseau maintenant ?</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="267"/>
        <source>Deleting network monitor</source>
        <translation>Suppression du moniteur réseau</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="279"/>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="279"/>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="297"/>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <location filename="../monitor_details_window.cpp" line="297"/>
        <source>Audits</source>
        <translation>Audits</translation>
    </message>
    <message>
        <location filename="../network_details_window.cpp" line="41"/>
        <source>Network</source>
        <translation>Réseau</translation>
    </message>
    <message>
        <location filename="../network_details_window.cpp" line="42"/>
        <source>Activity</source>
        <translation>Activité</translation>
    </message>
    <message>
        <location filename="../network_details_window.cpp" line="74"/>
        <location filename="../network_details_window.cpp" line="194"/>
        <location filename="../network_wizard.cpp" line="156"/>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../network_details_window.cpp" line="75"/>
        <location filename="../network_details_window.cpp" line="195"/>
        <location filename="../network_wizard.cpp" line="157"/>
        <source>Network Type</source>
        <translation>Type de réseau</translation>
    </message>
    <message>
        <location filename="../network_details_window.cpp" line="76"/>
        <location filename="../network_details_window.cpp" line="202"/>
        <source>Domain Name</source>
        <translation>Nom de domaine</translation>
    </message>
    <message>
        <location filename="../network_details_window.cpp" line="77"/>
        <location filename="../network_details_window.cpp" line="197"/>
        <location filename="../network_wizard.cpp" line="153"/>
        <source>Range Start</source>
        <translation>Début de la plage</translation>
    </message>
    <message>
        <location filename="../network_details_window.cpp" line="78"/>
        <location filename="../network_details_window.cpp" line="199"/>
        <location filename="../network_wizard.cpp" line="154"/>
        <source>Range End</source>
        <translation>Fin de la plage</translation>
    </message>
    <message>
        <location filename="../network_details_window.cpp" line="79"/>
        <source>Credentials</source>
        <translation>Identifiants</translation>
    </message>
    <message>
        <location filename="../network_details_window.cpp" line="84"/>
        <source>Authority</source>
        <translation>Autorité</translation>
    </message>
    <message>
        <location filename="../network_details_window.cpp" line="85"/>
        <location filename="../network_wizard.cpp" line="111"/>
        <source>Username</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <location filename="../network_details_window.cpp" line="86"/>
        <location filename="../network_wizard.cpp" line="112"/>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <location filename="../network_details_window.cpp" line="88"/>
        <location filename="../network_details_window.cpp" line="204"/>
        <location filename="../network_wizard.cpp" line="162"/>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location filename="../network_details_window.cpp" line="107"/>
        <location filename="../network_details_window.cpp" line="193"/>
        <source>Network Details</source>
        <translation>Détails du réseau</translation>
    </message>
    <message>
        <location filename="../network_questions.cpp" line="17"/>
        <source>The password is too long to be kept: a network password can hold at most 32 characters (an accented letter counts as two).</source>
        <translation>Le mot de passe est trop long pour être conservé : un mot de passe réseau compte au plus 32 caractères (une lettre accentuée compte pour deux).</translation>
    </message>
    <message>
        <location filename="../network_questions.cpp" line="8"/>
        <source>The range from %1 to %2 holds %3 addresses, and a scan pings every one of them. Do you want to keep it?</source>
        <translation>La plage de %1 à %2 compte %3 adresses, et une analyse envoie un ping à chacune d&apos;elles. Voulez-vous la conserver ?</translation>
    </message>
    <message>
        <location filename="../network_details_window.cpp" line="182"/>
        <source>Are you sure you want to delete this network?</source>
        <translation>Voulez-vous vraiment supprimer ce réseau ?</translation>
    </message>
    <message>
        <location filename="../network_details_window.cpp" line="183"/>
        <source>Deleting network</source>
        <translation>Suppression du réseau</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="38"/>
        <location filename="../network_wizard.cpp" line="42"/>
        <source>The server refused to describe a network.</source>
        <translation>Le serveur a refusé de décrire un réseau.</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="51"/>
        <source>Network Wizard</source>
        <translation>Assistant Réseau</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="67"/>
        <source>Add a Domain</source>
        <translation>Ajouter un domaine</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="70"/>
        <source>Specify an IP Range</source>
        <translation>Indiquer une plage d&apos;adresses IP</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="83"/>
        <source>Remote name</source>
        <translation>Nom distant</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="85"/>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="87"/>
        <source>To</source>
        <translation>À</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="92"/>
        <source>--&gt; Double click to browse any of the networks below</source>
        <translation>--&gt; Double-cliquez sur un des réseaux ci-dessous pour le parcourir</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="82"/>
        <source>The networks already in the inventory could not be read, so they are not listed here.</source>
        <translation>Les réseaux déjà présents dans l&apos;inventaire n&apos;ont pas pu être lus : ils ne figurent donc pas ici.</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="113"/>
        <source>Important</source>
        <translation>Important</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="118"/>
        <source>These credentials will be used when auditing the machines on this network. You will need to use the credentials of a user that has access to the audit service on the machines on your network (typically a domain administrator). </source>
        <translation>Ces identifiants serviront à auditer les machines de ce réseau. Utilisez ceux d&apos;un utilisateur qui a accès au service d&apos;audit des machines de votre réseau (en général un administrateur du domaine). </translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="123"/>
        <source>The user name should include the domain name before a backslash, for example OFFICE\auditor.</source>
        <translation>Le nom d&apos;utilisateur doit commencer par le nom du domaine suivi d&apos;une barre oblique inverse, par exemple BUREAU\auditeur.</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="152"/>
        <source>Remote Name</source>
        <translation>Nom distant</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="161"/>
        <source>Network Status</source>
        <translation>État du réseau</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="224"/>
        <source>You must select a valid domain.</source>
        <translation>Vous devez choisir un domaine valide.</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="225"/>
        <source>Double click on a network to browse for valid domains on that network.</source>
        <translation>Double-cliquez sur un réseau pour y rechercher des domaines valides.</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="246"/>
        <source>%1 is not a valid IP address</source>
        <translation>%1 n&apos;est pas une adresse IP valide</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="252"/>
        <source>%1 to %2</source>
        <translation>%1 à %2</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="272"/>
        <source>Subnet</source>
        <translation>Sous-réseau</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="273"/>
        <source>Domain</source>
        <translation>Domaine</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="277"/>
        <source>Not Scanned</source>
        <translation>Non analysé</translation>
    </message>
    <message>
        <location filename="../network_wizard.cpp" line="285"/>
        <source>You must enter a description for the network</source>
        <translation>Vous devez saisir une description pour le réseau</translation>
    </message>
    <message>
        <location filename="../snapshot_import.cpp" line="37"/>
        <source>Add the machine &quot;%1&quot; of this snapshot to the inventory, outside any network?</source>
        <translation>Ajouter la machine « %1 » de cet instantané à l&apos;inventaire, hors de tout réseau ?</translation>
    </message>
    <message>
        <location filename="../snapshot_import.cpp" line="38"/>
        <source>Add the machine &quot;%1&quot; of this snapshot to the network &quot;%2&quot;?</source>
        <translation>Ajouter la machine « %1 » de cet instantané au réseau « %2 » ?</translation>
    </message>
    <message>
        <location filename="../snapshot_import.cpp" line="38"/>
        <source>The machine &quot;%1&quot; of this snapshot is already in the inventory. Post the snapshot as its new audit? Its changes are raised as alerts.</source>
        <translation>La machine « %1 » de cet instantané est déjà dans l&apos;inventaire. Enregistrer l&apos;instantané comme son nouvel audit ? Ses changements seront signalés par des alertes.</translation>
    </message>
    <message>
        <location filename="../snapshot_import.cpp" line="43"/>
        <source>The machine &quot;%1&quot; of this snapshot is already in the inventory. Post the snapshot as its new audit on the network &quot;%2&quot;? Its changes are raised as alerts.</source>
        <translation>La machine « %1 » de cet instantané est déjà dans l&apos;inventaire. Enregistrer l&apos;instantané comme son nouvel audit sur le réseau « %2 » ? Ses changements seront signalés par des alertes.</translation>
    </message>
</context>
<context>
    <name>vex::client::NetworkScanWindow</name>
    <message>
        <location filename="../network_scan_window.cpp" line="157"/>
        <source>Scan Wizard</source>
        <translation>Assistant d&apos;analyse</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="158"/>
        <source>Which machines do you want to include in the scan?</source>
        <translation>Quelles machines voulez-vous inclure dans l&apos;analyse ?</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="159"/>
        <source>Find new machines</source>
        <translation>Rechercher les nouvelles machines</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="160"/>
        <source>Include new machines in the network scan</source>
        <translation>Inclure les nouvelles machines dans l&apos;analyse du réseau</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="161"/>
        <source>Audit machines that haven&apos;t been audited</source>
        <translation>Auditer les machines jamais auditées</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="162"/>
        <source>Audit machines that do not exist in your inventory already</source>
        <translation>Auditer les machines absentes de votre inventaire</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="163"/>
        <source>Scan existing machines for changes</source>
        <translation>Rechercher les modifications des machines existantes</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="164"/>
        <source>Audit existing machines and compare these to your inventory records</source>
        <translation>Auditer les machines existantes et les comparer à votre inventaire</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="165"/>
        <source>&amp;Known hosts file (host keys trusted for audits over SSH):</source>
        <translation>&amp;Fichier des hôtes connus (clés d&apos;hôte reconnues pour les audits par SSH) :</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="166"/>
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="167"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="168"/>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="169"/>
        <source>Current Activity</source>
        <translation>Activité en cours</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="170"/>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="171"/>
        <source>Total Machines</source>
        <translation>Total des machines</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="171"/>
        <source>Scanned</source>
        <translation>Analysées</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="171"/>
        <source>New</source>
        <translation>Nouvelles</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="171"/>
        <source>Audited</source>
        <translation>Auditées</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="173"/>
        <source>Scan Log</source>
        <translation>Journal d&apos;analyse</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="174"/>
        <source>&amp;Stop Scan</source>
        <translation>&amp;Arrêter l&apos;analyse</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="175"/>
        <source>Save &amp;Log</source>
        <translation>&amp;Enregistrer le journal</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="176"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="191"/>
        <source>Scan already in progress</source>
        <translation>Une analyse est déjà en cours</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="215"/>
        <source>Scanning Machines</source>
        <translation>Analyse des machines</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="222"/>
        <source>Scanning Snapshot</source>
        <translation>Analyse de l&apos;instantané</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="309"/>
        <source>Machine %1 has %2 open alerts</source>
        <translation>La machine %1 a %2 alertes ouvertes</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="234"/>
        <source>Scanning Network</source>
        <translation>Analyse du réseau</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="264"/>
        <source>Aborting Scan</source>
        <translation>Interruption de l&apos;analyse</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="274"/>
        <source>Log files (*.log)</source>
        <translation>Fichiers journaux (*.log)</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="278"/>
        <source>Log file saved successfully</source>
        <translation>Le fichier journal a bien été enregistré</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="280"/>
        <source>The log could not be written to %1.</source>
        <translation>Impossible d&apos;écrire le journal dans %1.</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="298"/>
        <source>Scan Cancelled</source>
        <translation>Analyse annulée</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="298"/>
        <source>Scan Complete</source>
        <translation>Analyse terminée</translation>
    </message>
</context>
</TS>
