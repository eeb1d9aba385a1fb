// The NF-e 3.10 / CT-e 2.00 import form's purchase orders (picked from the issuer's open orders,
// or the ones the supplier cites in the items, merged into "Ordem Compra"), the direct-order check,
// the average cost of the saved items, and the writers its save calls beside the invoice.
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/ImportacaoXmlGravacaoComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"

#include <QSet>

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
    if (adicionaOrdemPesquisada())
        atualizaDadosMateriais();
}

bool TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::adicionaOrdemPesquisada()
{
    // The memo keeps the chosen row's year "/" number: the form every statement matches the
    // listed orders on.
    const QVariant escolhida = importacao_xml::PesquisaOrdemAberta(OnPesquisaOrdemCompra, CodigoEmpresa, CNPJEmitente, edt_Data->DateTime());
    const QString ordem = escolhida.isNull() ? QString() : escolhida.toString().trimmed();
    if (ordem.isEmpty())
        return false;
    QStringList linhas = Memo_OrdemCompra->Lines();
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    linhas << ordem;
    Memo_OrdemCompra->SetLines(linhas);
    return true;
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

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::atualizaDadosCustoMedioUnitario(double SQ_NotaEntrada)
{
    if (!geraCustoMedio)
        return;
    TF_Nota_Entrada_Detalhe_Novo *detalhe = F_Nota_Entrada_Detalhe_Novo;
    TF_Nota_Entrada_Detalhe_Item_Novo *editor = F_Nota_Entrada_Detalhe_Item_Novo;
    if (!detalhe || !editor)
        throw Exception(QStringLiteral("Custo médio dos itens não atualizado: a tela de detalhes da nota de entrada não está aberta."));
    const TAmpulheta ampulheta;
    detalhe->solicita_boletim_ocorrencia = 0;
    // The invoice being saved, header and items as this transaction holds them: the unit cost
    // reads the header of the current row of the detail's note, so it is this invoice's own.
    auto nota = NovaConsulta(QStringLiteral("SELECT N.* FROM NOVRA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    nota->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(SQ_NotaEntrada);
    nota->Open();
    // The detail's own list of the items, with the header's values the routine reads beside them.
    auto itens = NovaConsulta(detalhe->Q_Item_Entrada->SQL.Text());
    itens->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(SQ_NotaEntrada);
    itens->SetCachedUpdates(true);  // edited here, written below by its key
    itens->Open();
    if (nota->IsEmpty() || itens->IsEmpty())
        return;
    struct Devolve {
        TF_Nota_Entrada_Detalhe_Novo *d;
        TF_Nota_Entrada_Detalhe_Item_Novo *e;
        TQuery *principal, *item;
        ~Devolve()
        {
            d->MainTable = principal;
            e->MainTableItem = item;
        }
    } devolve{detalhe, editor, detalhe->MainTable, editor->MainTableItem};
    // Only the item table's own columns are written back.
    auto tabela = NovaConsulta(QStringLiteral("SELECT * FROM NOVRA_MAT.ITEM_ENTRADA WHERE 1 = 0"));
    tabela->Open();
    QSet<QString> proprias;
    for (int c = 0; c < tabela->FieldCount(); ++c)
        proprias.insert(tabela->Fields(c)->FieldName().toUpper());
    detalhe->MainTable = nota.get();
    editor->MainTableItem = itens.get();
    for (itens->First(); !itens->Eof(); itens->Next()) {
        std::vector<QVariant> antes;
        for (int c = 0; c < itens->FieldCount(); ++c)
            antes.push_back(itens->Fields(c)->Value());
        itens->Edit();
        editor->Valor_Unitario();
        // What the routine changed goes to the item's row.
        QStringList colunas;
        QVariantMap valores;
        for (int c = 0; c < itens->FieldCount(); ++c) {
            TField *f = itens->Fields(c);
            if (f->Value() == antes[size_t(c)] || !proprias.contains(f->FieldName().toUpper()) || !IdentificadorSQL(f->FieldName()))
                continue;
            colunas << f->FieldName() + QStringLiteral(" = :") + f->FieldName();
            valores.insert(f->FieldName(), f->Value());
        }
        itens->Post();
        if (colunas.isEmpty())
            continue;
        auto grava = NovaConsulta(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET ") + colunas.join(QStringLiteral(", "))
                                  + QStringLiteral(" WHERE SEQUENCIAL_ITEM_ENTRADA = :CHAVE_ITEM"));
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            grava->ParamByName(it.key())->SetValue(it.value());
        grava->ParamByName(QStringLiteral("CHAVE_ITEM"))->SetValue(itens->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value());
        grava->ExecSQL();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::atualizaNotasDaAreaDeTrabalho()
{
    // After the save's commit: the workspace's show ends with a commit of its own.
    TF_Nota_Entrada_Novo *ws = F_Nota_Entrada_Novo;
    if (!geraCustoMedio || !ws || !ws->telaChamadaNotaEntrada)
        return;
    ws->FormShow();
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
