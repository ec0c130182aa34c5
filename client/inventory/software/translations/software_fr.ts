<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Software</name>
    <message>
        <location filename="../software_asset_window.cpp" line="25"/>
        <source>Asset</source>
        <translation>Actif</translation>
    </message>
    <message>
        <location filename="../software_asset_window.cpp" line="26"/>
        <source>Financials</source>
        <translation>Finances</translation>
    </message>
    <message>
        <location filename="../software_asset_window.cpp" line="40"/>
        <location filename="../software_report.cpp" line="52"/>
        <location filename="../software_window.cpp" line="135"/>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../software_asset_window.cpp" line="41"/>
        <location filename="../software_contract_window.cpp" line="40"/>
        <location filename="../software_report.cpp" line="53"/>
        <location filename="../software_report.cpp" line="87"/>
        <location filename="../software_window.cpp" line="137"/>
        <location filename="../software_window.cpp" line="166"/>
        <source>Location</source>
        <translation>Site</translation>
    </message>
    <message>
        <location filename="../software_asset_window.cpp" line="43"/>
        <location filename="../software_report.cpp" line="55"/>
        <location filename="../software_window.cpp" line="139"/>
        <source>Media Type</source>
        <translation>Type de support</translation>
    </message>
    <message>
        <location filename="../software_asset_window.cpp" line="44"/>
        <location filename="../software_report.cpp" line="56"/>
        <location filename="../software_window.cpp" line="141"/>
        <source>Barcode</source>
        <translation>Code-barres</translation>
    </message>
    <message>
        <location filename="../software_asset_window.cpp" line="45"/>
        <location filename="../software_report.cpp" line="59"/>
        <location filename="../software_window.cpp" line="142"/>
        <source>License Type</source>
        <translation>Type de licence</translation>
    </message>
    <message>
        <location filename="../software_asset_window.cpp" line="46"/>
        <location filename="../software_report.cpp" line="60"/>
        <location filename="../software_window.cpp" line="143"/>
        <source>License Count</source>
        <translation>Nombre de licences</translation>
    </message>
    <message>
        <location filename="../software_asset_window.cpp" line="47"/>
        <location filename="../software_report.cpp" line="62"/>
        <location filename="../software_window.cpp" line="136"/>
        <source>Serial Number</source>
        <translation>Numéro de série</translation>
    </message>
    <message>
        <location filename="../software_asset_window.cpp" line="48"/>
        <location filename="../software_contract_window.cpp" line="50"/>
        <location filename="../software_report.cpp" line="63"/>
        <location filename="../software_report.cpp" line="98"/>
        <location filename="../software_window.cpp" line="210"/>
        <location filename="../software_window.cpp" line="319"/>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location filename="../software_asset_window.cpp" line="99"/>
        <location filename="../software_asset_window.cpp" line="102"/>
        <source>Asset Details</source>
        <translation>Détails de l&apos;actif</translation>
    </message>
    <message>
        <location filename="../software_asset_window.cpp" line="105"/>
        <source>Financial Details</source>
        <translation>Détails financiers</translation>
    </message>
    <message>
        <location filename="../software_contract_window.cpp" line="24"/>
        <source>Contract</source>
        <translation>Contrat</translation>
    </message>
    <message>
        <location filename="../software_contract_window.cpp" line="37"/>
        <location filename="../software_report.cpp" line="85"/>
        <location filename="../software_window.cpp" line="164"/>
        <source>Contractor</source>
        <translation>Prestataire</translation>
    </message>
    <message>
        <location filename="../software_contract_window.cpp" line="39"/>
        <location filename="../software_report.cpp" line="89"/>
        <location filename="../software_window.cpp" line="170"/>
        <source>Contract Reference</source>
        <translation>Référence du contrat</translation>
    </message>
    <message>
        <location filename="../software_contract_window.cpp" line="41"/>
        <location filename="../software_report.cpp" line="68"/>
        <location filename="../software_report.cpp" line="92"/>
        <location filename="../software_window.cpp" line="146"/>
        <location filename="../software_window.cpp" line="171"/>
        <source>Order Number</source>
        <translation>Numéro de commande</translation>
    </message>
    <message>
        <location filename="../software_contract_window.cpp" line="42"/>
        <location filename="../software_report.cpp" line="90"/>
        <location filename="../software_window.cpp" line="172"/>
        <source>Start Date</source>
        <translation>Date de début</translation>
    </message>
    <message>
        <location filename="../software_contract_window.cpp" line="43"/>
        <location filename="../software_report.cpp" line="75"/>
        <location filename="../software_report.cpp" line="91"/>
        <location filename="../software_window.cpp" line="152"/>
        <location filename="../software_window.cpp" line="168"/>
        <source>Termination Date</source>
        <translation>Date de fin</translation>
    </message>
    <message>
        <location filename="../software_contract_window.cpp" line="44"/>
        <location filename="../software_report.cpp" line="70"/>
        <location filename="../software_report.cpp" line="93"/>
        <location filename="../software_window.cpp" line="173"/>
        <source>Payment Type</source>
        <translation>Type de paiement</translation>
    </message>
    <message>
        <location filename="../software_contract_window.cpp" line="45"/>
        <location filename="../software_report.cpp" line="72"/>
        <location filename="../software_report.cpp" line="95"/>
        <location filename="../software_window.cpp" line="148"/>
        <location filename="../software_window.cpp" line="174"/>
        <source>Payment Amount</source>
        <translation>Montant</translation>
    </message>
    <message>
        <location filename="../software_contract_window.cpp" line="46"/>
        <location filename="../software_report.cpp" line="73"/>
        <location filename="../software_report.cpp" line="96"/>
        <location filename="../software_window.cpp" line="149"/>
        <location filename="../software_window.cpp" line="175"/>
        <source>Currency</source>
        <translation>Devise</translation>
    </message>
    <message>
        <location filename="../software_contract_window.cpp" line="48"/>
        <location filename="../software_report.cpp" line="74"/>
        <location filename="../software_report.cpp" line="97"/>
        <source>Exchange Rate</source>
        <translation>Taux de change</translation>
    </message>
    <message>
        <location filename="../software_contract_window.cpp" line="78"/>
        <source>Contract Details</source>
        <translation>Détails du contrat</translation>
    </message>
    <message>
        <location filename="../software_report.cpp" line="67"/>
        <location filename="../software_window.cpp" line="144"/>
        <source>Vendor</source>
        <translation>Fournisseur</translation>
    </message>
    <message>
        <location filename="../software_report.cpp" line="69"/>
        <location filename="../software_window.cpp" line="147"/>
        <source>Date Acquired</source>
        <translation>Date d&apos;acquisition</translation>
    </message>
    <message>
        <location filename="../software_report.cpp" line="77"/>
        <source>Salvage Value</source>
        <translation>Valeur résiduelle</translation>
    </message>
    <message>
        <location filename="../software_report.cpp" line="78"/>
        <source>Depreciation Method</source>
        <translation>Méthode d&apos;amortissement</translation>
    </message>
    <message>
        <location filename="../software_report.cpp" line="79"/>
        <source>Depreciation Rate (%)</source>
        <translation>Taux d&apos;amortissement (%)</translation>
    </message>
    <message>
        <location filename="../software_report.cpp" line="80"/>
        <location filename="../software_window.cpp" line="150"/>
        <source>Warranty Expiration</source>
        <translation>Fin de garantie</translation>
    </message>
    <message>
        <location filename="../software_report.cpp" line="81"/>
        <source>Warranty Details</source>
        <translation>Détails de la garantie</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="61"/>
        <source>Add Asset</source>
        <translation>Ajouter un actif</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="62"/>
        <source>Add a media or licence asset to this product</source>
        <translation>Ajouter un support ou une licence à ce produit</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="63"/>
        <location filename="../software_window.cpp" line="69"/>
        <source>View Details</source>
        <translation>Voir les détails</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="64"/>
        <source>Show the details of the selected asset</source>
        <translation>Afficher les détails de l&apos;actif sélectionné</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="65"/>
        <source>Delete Asset</source>
        <translation>Supprimer l&apos;actif</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="66"/>
        <source>Delete the selected assets</source>
        <translation>Supprimer les actifs sélectionnés</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="67"/>
        <source>Add Contract</source>
        <translation>Ajouter un contrat</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="68"/>
        <source>Add a maintenance contract to this product</source>
        <translation>Ajouter un contrat de maintenance à ce produit</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="70"/>
        <source>Show the details of the selected contract</source>
        <translation>Afficher les détails du contrat sélectionné</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="71"/>
        <source>Delete Contract</source>
        <translation>Supprimer le contrat</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="72"/>
        <source>Delete the selected contracts</source>
        <translation>Supprimer les contrats sélectionnés</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="76"/>
        <location filename="../software_window.cpp" line="204"/>
        <location filename="../software_window.cpp" line="314"/>
        <source>Product</source>
        <translation>Produit</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="77"/>
        <location filename="../software_window.cpp" line="328"/>
        <source>Media and Licensing</source>
        <translation>Supports et licences</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="82"/>
        <location filename="../software_window.cpp" line="329"/>
        <source>Maintenance Contracts</source>
        <translation>Contrats de maintenance</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="92"/>
        <source>Are you sure you want to destroy the selected items?</source>
        <translation>Voulez-vous vraiment supprimer les éléments sélectionnés ?</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="98"/>
        <source>Are you sure you want to destroy the selected contracts?</source>
        <translation>Voulez-vous vraiment supprimer les contrats sélectionnés ?</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="127"/>
        <source>The server refused to describe a software product.</source>
        <translation>Le serveur a refusé de décrire un produit logiciel.</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="196"/>
        <source>Product Information</source>
        <translation>Informations sur le produit</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="205"/>
        <location filename="../software_window.cpp" line="315"/>
        <source>Publisher</source>
        <translation>Éditeur</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="207"/>
        <location filename="../software_window.cpp" line="317"/>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="208"/>
        <location filename="../software_window.cpp" line="318"/>
        <source>Platform</source>
        <translation>Plateforme</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="233"/>
        <location filename="../software_window.cpp" line="237"/>
        <source>Software Details</source>
        <translation>Détails du logiciel</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="287"/>
        <source>Are you sure you want to delete this software product?</source>
        <translation>Voulez-vous vraiment supprimer ce produit logiciel ?</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="288"/>
        <source>Deleting software product</source>
        <translation>Suppression du produit logiciel</translation>
    </message>
    <message>
        <location filename="../software_window.cpp" line="313"/>
        <source>Product Details</source>
        <translation>Détails du produit</translation>
    </message>
</context>
</TS>
