// The NF-e 3.10 / CT-e 2.00 import form's purchase orders (picked from the issuer's open orders,
// or the ones the supplier cites in the items, merged into "Ordem Compra"), the direct-order check,
// the average cost of the saved items, and the writers its save calls beside the invoice.
#include "db/Field.h"
#include "db/Query.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/ImportacaoXmlGravacaoComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"

using nota_entrada::campo;

namespace {

// The hand-over keys of the merge: the memo's lines and the orders the items cite.
constexpr int kChaveMemo = 98;
constexpr int kChaveCitadas = 99;

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ligaOrdens()
{
    B_OrdemCompra->OnClick = [this](QObject *s) { B_OrdemCompraClick(s); };
    B_LimpaOC->OnClick = [this](QObject *s) { B_LimpaOCClick(s); };
    OnCarregaOrdensCompraXML = [this] { carregaOrdensCompraXML(); };
    OnVerificaOrdemCompraDireta = [this] {
        ordemCompraDireta = importacao_xml::EntregaOrdensDoMemo(Memo_OrdemCompra->Text()) ? importacao_xml::OrdemCompraDiretaListada() : 0;
    };
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_OrdemCompraClick(QObject *)
{
    // The memo keeps the chosen row's year "/" number: the form every statement matches the
    // listed orders on.
    const QVariant escolhida = importacao_xml::PesquisaOrdemAberta(OnPesquisaOrdemCompra, CodigoEmpresa, CNPJEmitente, edt_Data->DateTime());
    const QString ordem = escolhida.isNull() ? QString() : escolhida.toString().trimmed();
    if (ordem.isEmpty())
        return;
    QStringList linhas = Memo_OrdemCompra->Lines();
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    linhas << ordem;
    Memo_OrdemCompra->SetLines(linhas);
    atualizaDadosMateriais();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_LimpaOCClick(QObject *) { Memo_OrdemCompra->SetLines({}); }

QString TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::retornaNumeroOrdem(const QString &referencia)
{
    // Year, one separator and number ("2024/15", "2024-000015"); any other shape finds none.
    const double ano = TextoParaValor(referencia.left(4), 0);
    const double numero = TextoParaValor(referencia.mid(5), 0);
    auto q = NovaConsulta(QStringLiteral("SELECT TO_CHAR(O.ANO_ORDEM_COMPRA) || '/' || TO_CHAR(O.NUMERO_ORDEM_COMPRA) ORDEM FROM NOVRA_MAT.ORDEM_COMPRA O\n"
                                         " WHERE O.ANO_ORDEM_COMPRA = :ano_ordem_compra AND O.NUMERO_ORDEM_COMPRA = :numero_ordem_compra"));
    q->ParamByName(QStringLiteral("ano_ordem_compra"))->SetAsFloat(ano);
    q->ParamByName(QStringLiteral("numero_ordem_compra"))->SetAsFloat(numero);
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::carregaOrdensCompraXML()
{
    TDataSet *citadas = RxMemoryOrdemCompra;
    if (!citadas->Active() || citadas->IsEmpty())
        return;
    const TAmpulheta ampulheta;
    LimpaClausulaIn(kChaveCitadas);
    LimpaClausulaIn(kChaveMemo);
    QVariantList memo;
    for (const QString &linha : Memo_OrdemCompra->Lines())
        if (!linha.trimmed().isEmpty())
            memo << linha.trimmed();
    if (!memo.isEmpty())
        InsereClausulaIn(kChaveMemo, memo);
    Memo_OrdemCompra->SetLines({});
    QVariantList ordens;
    for (citadas->First(); !citadas->Eof(); citadas->Next()) {
        const QString ordem = retornaNumeroOrdem(campo(citadas, "NUMERO_ORDEM_COMPRA")->AsString());
        if (!ordem.isEmpty())
            ordens << ordem;
    }
    if (!ordens.isEmpty())
        InsereClausulaIn(kChaveCitadas, ordens);
    // Each order once.
    auto q = NovaConsulta(QStringLiteral("SELECT CI.CARACTER ORDEM_COMPRA FROM NOVRA.CLAUSULA_IN CI WHERE CI.CHAVE IN (:MEMO, :CITADAS)\n"
                                         " GROUP BY CI.CARACTER ORDER BY CI.CARACTER"));
    q->ParamByName(QStringLiteral("MEMO"))->SetAsInteger(kChaveMemo);
    q->ParamByName(QStringLiteral("CITADAS"))->SetAsInteger(kChaveCitadas);
    q->Open();
    QStringList linhas;
    for (q->First(); !q->Eof(); q->Next())
        linhas << q->Fields(0)->AsString();
    Memo_OrdemCompra->SetLines(linhas);
    atualizaDadosMateriais();
}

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
