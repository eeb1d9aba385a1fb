// The NF-e 3.10 / CT-e 2.00 import form's purchase orders, the average cost of its items, and
// the writers its save calls beside the invoice.
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/ImportacaoXmlGravacaoComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::gravaParametrosCte(const importacao_xml::ParametroCte &item)
{
    if (vTipoDocumento != QLatin1String("CTe"))
        return;
    importacao_xml::ParametroCte p = item;
    p.categoria = SeqCategoriaEntrada().toDouble();
    importacao_xml::GravaParametroCte(p);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::gravaDocumentosReferenciados(double sequencialNota)
{
    if (importacao_xml::RelacionaDocumentos(q_CategoriaEntrada))
        importacao_xml::GravaDocumentosReferenciados(sequencialNota, CodigoEmpresa, importacao_xml::DocumentosReferenciados(RxMemoryDocRelacionados));
}
