#pragma once
// What the saves of both supplier-XML import forms write beside the invoice, each as one call:
// the CT-e import parameter a saved freight item teaches, and the documents the imported
// document refers to. Both run on the module's database, inside the save's transaction, so a
// save that rolls back leaves neither behind.
#include <QString>
#include <QVariant>

#include <vector>

class TDataSet;

namespace importacao_xml {

// One saved CT-e item: the entry category, the item's description as the CT-e names it, and the
// own values the item was inserted with.
struct ParametroCte {
    double categoria = 0;
    QString descricao;
    QVariant codigoMaterial, unidadeMedida, cstIcms, aliquotaIcms, cstIpi, aliquotaIpi, cstPisCofins, aliquotaPis, aliquotaCofins;
};
// Learns the item's parameter when the category has none for its description (the stored one is
// in capitals); a description already learned keeps its first mapping. True when a row was
// written.
bool GravaParametroCte(const ParametroCte &p);

// One referenced document as the load listed it.
struct DocumentoReferenciado {
    QString chaveAcesso, modelo, especie, serie;
    QString dataEmissao;  // dd/mm/yyyy
    QString valor;        // as the XML writes it, a point as decimal separator
    QVariant numero;
};
// The rows of a referenced-documents dataset (fields chaveacesso, Mod, Nota, serie, DataEmissao,
// especie, Valor), in order; none when it is closed.
std::vector<DocumentoReferenciado> DocumentosReferenciados(TDataSet *documentos);
// The entry category's row asks for its documents to be related (relacionar_documentos = 1).
bool RelacionaDocumentos(TDataSet *categoria);
// One NOTA_ENTRADA_DOCUMENTOS row of the invoice per document: an access key linked to the
// company's own NF-e ("S" issued, "E" another kind, "I" none: the key kept), a paper or
// producer's note linked to a producer's note on file by day, species, number, series and, when
// it has one, value ("R"), else kept as informed ("I" with series, number and day); any other
// model only as a row of the invoice.
void GravaDocumentosReferenciados(double sequencialNota, double codigoEmpresa, const std::vector<DocumentoReferenciado> &documentos);

}  // namespace importacao_xml
