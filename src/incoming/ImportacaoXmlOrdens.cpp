// The import form's purchase orders (the supplier's open orders picked into "Ordem Compra"), the
// cost distribution of the direct-application items ("Distribuição Financeira": rows by hand,
// rows spread from the orders, the unattended caller's row and the freight row of the save), and the
// related documents of a CT-e: at the save, each transported document becomes a
// NOTA_ENTRADA_DOCUMENTOS row of the new invoice, pointing at the company's own note, at a
// producer's note on file, or keeping what the document informs.
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/ImportacaoXmlGravacaoComum.h"
#include "incoming/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/DBGrids.h"

#include <QHBoxLayout>
#include <QMap>

using nota_entrada::campo;

namespace {

// The distribution's amounts: to the cent, ties to even.
double centavosPar(double v) { return ArredondaCasas(v, 2); }

// A material code read as an integer, 0 when it is no number.
qint64 materialInteiro(const QString &codigo)
{
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Who added a distribution row: the save's own rows are dropped before it computes them again.
enum Origem { PorMao = 0, Desatendida = 1, Frete = 2, Ordens = 3 };

// Every statement of the order search reads its values bound.
QVariantMap bindsOrdens(double empresa, const QString &cnpjEmitente, const QDateTime &entrada)
{
    return {{QStringLiteral("CODIGO_EMPRESA"), empresa},
            {QStringLiteral("CGC_FORNECEDOR"), SomenteNumeros(cnpjEmitente)},
            {QStringLiteral("DATA_EMISSAO"), entrada.isValid() ? QVariant(entrada) : QVariant()}};
}

// The groups of a material's cost in the listed orders: commitment (an empty one counts as 0),
// its description, cost object, its description and the group's value. By the purchase
// requests behind the order items, or, for direct orders, by the items' own cost rows.
const char *const kGruposSolicitacao =
    "SELECT NVL(S.CODIGO_EMPENHO, 0) CODIGO_EMPENHO, MAX(E.DESCRICAO) DESCRICAO_EMPENHO, S.CODIGO_OBJETO_CUSTO,\n"
    "       MAX(O.DESCRICAO) DESCRICAO_OBJETO, SUM(NVL(I.VALOR_TOTAL, 0)) VALOR\n"
    "  FROM NOVRA_MAT.ITEM_COMPRA I\n"
    "  LEFT JOIN NOVRA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA\n"
    "  LEFT JOIN NOVRA_GER.EMPENHO E ON E.CODIGO_EMPENHO = S.CODIGO_EMPENHO\n"
    "  LEFT JOIN NOVRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = S.CODIGO_OBJETO_CUSTO\n"
    " WHERE I.CODIGO_MATERIAL = :MATERIAL AND ";
const char *const kGruposSolicitacaoFim = "\n GROUP BY NVL(S.CODIGO_EMPENHO, 0), S.CODIGO_OBJETO_CUSTO ORDER BY 1, 3";
const char *const kGruposCusto =
    "SELECT NVL(C.CODIGO_EMPENHO, 0) CODIGO_EMPENHO, MAX(E.DESCRICAO) DESCRICAO_EMPENHO, C.CODIGO_OBJETO_CUSTO,\n"
    "       MAX(O.DESCRICAO) DESCRICAO_OBJETO, SUM(NVL(C.VALOR, 0)) VALOR\n"
    "  FROM NOVRA_MAT.ITEM_COMPRA I\n"
    "  JOIN NOVRA_MAT.ITEM_COMPRA_CUSTO C ON C.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA\n"
    "  LEFT JOIN NOVRA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
    "  LEFT JOIN NOVRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n"
    " WHERE I.CODIGO_MATERIAL = :MATERIAL AND ";
const char *const kGruposCustoFim = "\n GROUP BY NVL(C.CODIGO_EMPENHO, 0), C.CODIGO_OBJETO_CUSTO ORDER BY 1, 3";

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ligaDistribuicao()
{
    for (TRxMemoryData *ds : {RxMDistribuicaoCusto, RxMDistribuicaoCustoAux})
        ds->AddField(QStringLiteral("OrigemRateio"), TFieldType::Integer);
    TDataSet *d = RxMDistribuicaoCusto;
    campo(d, "CodigoContaContabil")->OnChange = [this](TField *f) {
        if (f->IsNull())
            return;
        auto q = NovaConsulta(QStringLiteral("SELECT C.DESCRICAO FROM NOVRA_FIS.CONTA_CONTABIL C\n"
                                             " WHERE C.CONTA = :CONTA AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN\n"
                                             "       (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                                             " ORDER BY C.CODIGO_CONTA_CONTABIL"));
        q->ParamByName(QStringLiteral("CONTA"))->SetAsString(QString::number(qint64(f->AsFloat())));
        q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(CodigoEmpresa);
        q->Open();
        if (q->IsEmpty())
            throw Exception(QStringLiteral("Conta Contábil não existe!"));
        campo(f->DataSet(), "ContaContabil")->SetAsString(q->Fields(0)->AsString());
    };
    campo(d, "CodigoObjetoCusto")->OnChange = [](TField *f) {
        if (f->AsString().trimmed().isEmpty())
            return;
        // The codes are numbers: a text that is none names no cost object.
        bool numero = false;
        const qint64 codigo = f->AsString().trimmed().toLongLong(&numero);
        auto q = NovaConsulta(QStringLiteral("SELECT O.DESCRICAO FROM NOVRA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO"));
        q->ParamByName(QStringLiteral("OBJETO"))->SetAsFloat(double(codigo));
        if (numero)
            q->Open();
        if (!numero || q->IsEmpty())
            throw Exception(QStringLiteral("Objeto de Custo não existe!"));
        campo(f->DataSet(), "ObjetoCusto")->SetAsString(q->Fields(0)->AsString());
    };
    d->BeforePost = [](TDataSet *ds) {
        if (campo(ds, "Valor")->AsFloat() == 0 && campo(ds, "CodigoContaContabil")->AsFloat() > 0)
            throw Exception(QStringLiteral("É necessário informar o Valor! "));
    };
    d->OnFilterRecord = [this](TDataSet *ds, bool &accept) {
        TDataSet *itens = RxMemoryData;
        const QString atual = itens->Active() && !itens->IsEmpty() ? campo(itens, "ProdutoPara")->AsString() : QString();
        accept = materialInteiro(campo(ds, "ProdutoPara")->AsString()) == materialInteiro(atual);
    };
    RxMDistribuicaoCustoAux->OnFilterRecord = [this](TDataSet *ds, bool &accept) {
        accept = materialInteiro(campo(ds, "ProdutoPara")->AsString()) == qint64(CodigoProdutoAux);
    };

    auto *botoes = new QWidget(GBDistribuicao);
    auto *l = new QHBoxLayout(botoes);
    l->setContentsMargins(0, 0, 0, 0);
    BIncluirDistribuicao = new TSpeedButton(botoes, QStringLiteral("Inclui"));
    BIncluirDistribuicao->setObjectName(QStringLiteral("BIncluirDistribuicao"));
    BIncluirDistribuicao->setToolTip(QStringLiteral("Inclui Distribuição Financeira"));
    BExcluirDistribuicao = new TSpeedButton(botoes, QStringLiteral("Exclui"));
    BExcluirDistribuicao->setObjectName(QStringLiteral("BExcluirDistribuicao"));
    BExcluirDistribuicao->setToolTip(QStringLiteral("Exclui Distribuição Financeira"));
    l->addWidget(BIncluirDistribuicao);
    l->addWidget(BExcluirDistribuicao);
    l->addStretch();
    GBDistribuicao->layout()->addWidget(botoes);
    BIncluirDistribuicao->OnClick = [this](QObject *s) { BIncluirDistribuicaoClick(s); };
    BExcluirDistribuicao->OnClick = [this](QObject *s) { BExcluirDistribuicaoClick(s); };
    // F3 in the account or the cost-object column opens its search.
    cxGrid5->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key != VK_F3)
            return;
        const int coluna = cxGrid5->SelectedIndex();
        if (coluna != 0 && coluna != 2)
            return;
        key = 0;
        pesquisaDistribuicao(coluna == 0 ? 8 : 9);
    };
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::pesquisaDistribuicao(int tipo)
{
    TDataSet *d = RxMDistribuicaoCusto;
    if (!d->Active() || d->IsEmpty())
        return;
    const QString codigo = RetornaPesquisa(tipo);
    if (codigo.trimmed().isEmpty())
        return;
    if (d->State() == TDataSetState::dsBrowse)
        d->Edit();
    if (tipo == 8)
        campo(d, "CodigoContaContabil")->SetAsFloat(codigo.toDouble());
    else
        campo(d, "CodigoObjetoCusto")->SetAsString(codigo);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BIncluirDistribuicaoClick(QObject *)
{
    TDataSet *itens = RxMemoryData;
    if (!itens->Active() || itens->IsEmpty())
        return;
    TDataSet *d = RxMDistribuicaoCusto;
    d->Append();
    campo(d, "Valor")->SetAsFloat(0);
    campo(d, "id_item")->SetValue(campo(itens, "id_item")->Value());
    campo(d, "ProdutoPara")->SetAsString(campo(itens, "ProdutoPara")->AsString());
    campo(d, "CodigoAlmoxarifado")->SetValue(campo(itens, "CodigoAlmoxarifado")->Value());
    campo(d, "OrigemRateio")->SetAsInteger(PorMao);
    d->Post();
    cxGrid5->SetSelectedIndex(0);
    if (cxGrid5->isVisible())
        cxGrid5->setFocus();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BExcluirDistribuicaoClick(QObject *)
{
    TDataSet *d = RxMDistribuicaoCusto;
    if (d->Active() && !d->IsEmpty())
        d->Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::rateioDoPrimeiroItem(int origem, const QVariant &conta, const QString &descricaoConta, const QVariant &objeto,
                                                                    const QString &descricaoObjeto, double valor)
{
    TDataSet *d = RxMDistribuicaoCusto;
    // The rows this computation added at an earlier attempt of the save go first.
    const bool filtrado = d->Filtered();
    d->SetFiltered(false);
    for (d->First(); !d->Eof();) {
        if (campo(d, "OrigemRateio")->AsInteger() == origem)
            d->Delete();
        else
            d->Next();
    }
    TDataSet *itens = RxMemoryData;
    itens->First();
    d->Append();
    campo(d, "OrigemRateio")->SetAsInteger(origem);
    campo(d, "id_item")->SetValue(campo(itens, "id_item")->Value());
    campo(d, "ProdutoPara")->SetAsString(campo(itens, "ProdutoPara")->AsString());
    campo(d, "CodigoAlmoxarifado")->SetValue(campo(itens, "CodigoAlmoxarifado")->Value());
    if (!conta.isNull() && !conta.toString().isEmpty())
        campo(d, "CodigoContaContabil")->SetValue(conta);
    if (!descricaoConta.isEmpty())
        campo(d, "ContaContabil")->SetAsString(descricaoConta);
    if (!objeto.isNull() && !objeto.toString().trimmed().isEmpty())
        campo(d, "CodigoObjetoCusto")->SetAsString(objeto.toString().trimmed());
    if (!descricaoObjeto.isEmpty())
        campo(d, "ObjetoCusto")->SetAsString(descricaoObjeto);
    campo(d, "Valor")->SetAsFloat(valor);
    d->Post();
    d->SetFiltered(filtrado);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CalculaRateioMultiCte()
{
    if (!ImportacaoAutomatica || !RxMemoryData->Active() || RxMemoryData->IsEmpty())
        return;
    RxMemoryData->First();
    const double valor = centavosPar(campo(RxMemoryData, "ProdutoValor")->AsFloat());
    rateioDoPrimeiroItem(Desatendida, MultiCte_CONTA, MultiCte_DESCR_CONTA_CONTABIL_MC,
                         MultiCte_OBJETO_CUSTO > 0 ? QVariant(QString::number(qint64(MultiCte_OBJETO_CUSTO))) : QVariant(), MultiCte_DESCR_OBJETO_CUSTO_MC,
                         valor);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CalculaRateioFrete()
{
    TDataSet *c = q_CategoriaEntrada;
    if (!c->Active() || c->IsEmpty() || campo(c, "FRETE")->AsInteger() != 1)
        return;
    TDataSet *itens = RxMemoryData;
    if (!itens->Active() || itens->IsEmpty())
        return;
    double total = 0;
    for (itens->First(); !itens->Eof(); itens->Next())
        total += campo(itens, "ProdutoValorLiquido")->AsFloat();
    rateioDoPrimeiroItem(Frete, campo(c, "EMPENHO_FRETE")->Value(), QString(), campo(c, "OBJETO_CUSTO_FRETE")->Value(), QString(), centavosPar(total));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaDocumentosRelacionados(double sequencialNota)
{
    if (importacao_xml::RelacionaDocumentos(q_CategoriaEntrada))
        importacao_xml::GravaDocumentosReferenciados(sequencialNota, CodigoEmpresa, importacao_xml::DocumentosReferenciados(RxMemoryDocRelacionados));
}

// ---------------------------------------------------------------------------------------------
// Purchase orders.

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ligaOrdens()
{
    RxMemoryOrdemCompra->AfterPost = [this](TDataSet *) { AtualizaListaOrdemCompra(); };
    RxMemoryOrdemCompra->AfterDelete = [this](TDataSet *) { AtualizaListaOrdemCompra(); };
    OnCalculaRateioMaterial = [this](double material) {
        TDataSet *d = RxMDistribuicaoCusto;
        d->SetFilter(QStringLiteral("ProdutoPara = ") + QString::number(material, 'f', 0));
        d->SetFiltered(true);
        if (!d->IsEmpty())
            return;
        d->SetFiltered(false);
        struct Refiltra {
            TDataSet *d;
            ~Refiltra() { d->SetFiltered(true); }
        } refiltra{d};
        rateioDasOrdens(false);
    };
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaListaOrdemCompra()
{
    TDataSet *o = RxMemoryOrdemCompra;
    QStringList linhas;
    if (o->Active()) {
        const int atual = o->currentRow();
        for (o->First(); !o->Eof(); o->Next())
            linhas << QString::number(campo(o, "ANO_ORDEM_COMPRA")->AsFloat(), 'f', 0) + QLatin1Char('/') + campo(o, "NUMERO_ORDEM_COMPRA")->AsString().trimmed();
        if (atual >= 0 && atual < o->RecordCount())
            o->setCurrentRow(atual);
    }
    Memo_OrdemCompra->SetLines(linhas);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_add_ordemClick(QObject *)
{
    const QString fator = ordem_compra::fatorIndice();
    // Sent, approved, not closed by hand, of the issuer's supplier family, with an approved
    // item of a grouped material still to be received.
    const QString sql =
        QStringLiteral("SELECT SUBSTR(TO_CHAR(OC.ANO_ORDEM_COMPRA) || '/' || TO_CHAR(OC.NUMERO_ORDEM_COMPRA), 1, 12) \"Ordem Compra\",\n"
                       "       OC.NUMERO_ORDEM \"Documento\", OC.DATA_EMISSAO \"Data\",\n"
                       "       SUBSTR(CASE WHEN OC.NUMERO_PROCESSO IS NULL THEN NULL ELSE TO_CHAR(OC.ANO_PROCESSO) || '/' || TO_CHAR(OC.NUMERO_PROCESSO) END, 1, 12)"
                       " \"Processo Compra\",\n"
                       "       OC.PREVISAO_ENTREGA \"Previsão Entrega\", TRUNC(SYSDATE) - TRUNC(OC.PREVISAO_ENTREGA) \"Atraso\",\n"
                       "       TO_CHAR(NVL(OC.VALOR_TOTAL, 0) * (")
        + fator
        + QStringLiteral("), '999G999G999G999D99') \"Valor\",\n"
                         "       TO_CHAR(NVL((SELECT SUM((NVL(X.QUANTIDADE, 0) - NVL(X.QUANTIDADE_RECEBIDA, 0)) * NVL(X.VALOR_UNITARIO, 0))\n"
                         "                      FROM NOVRA_MAT.ITEM_COMPRA X WHERE X.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA\n"
                         "                       AND X.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA AND NVL(X.APROVADO, 0) = 1\n"
                         "                       AND NVL(X.QUANTIDADE_RECEBIDA, 0) < NVL(X.QUANTIDADE, 0)), 0) * (")
        + fator
        + QStringLiteral("), '999G999G999G999D99') \"Vr.Pendente\",\n"
                         "       IX.DESCRICAO \"Índice\", TO_CHAR(NVL(OC.VALOR_TOTAL, 0), '999G999G999G999D99') \"Valor Índice\"\n"
                         "  FROM NOVRA_MAT.ORDEM_COMPRA OC\n"
                         "  JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = OC.CODIGO_FORNECEDOR\n"
                         "  LEFT JOIN NOVRA_FIN.INDICE IX ON IX.CODIGO_INDICE = OC.CODIGO_INDICE\n"
                         " WHERE OC.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(OC.ENVIADA, 0) = 1 AND NVL(OC.APROVADO, 0) = 1 AND OC.DATA_BAIXA IS NULL\n"
                         "   AND ")
        + importacao_xml::FamiliaDoEmitente(QStringLiteral("F"))
        + QStringLiteral("\n   AND EXISTS (SELECT 1 FROM NOVRA_MAT.ITEM_COMPRA IC JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL\n"
                         "                WHERE IC.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA AND IC.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA\n"
                         "                  AND IC.APROVADO = 1 AND NVL(IC.QUANTIDADE_RECEBIDA, 0) < IC.QUANTIDADE AND M.CODIGO_GRUPO IS NOT NULL)\n"
                         " ORDER BY OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA");
    const QVariantMap binds = bindsOrdens(CodigoEmpresa, CNPJEmitente, edt_Data->DateTime());
    QVariant escolhida;
    if (OnPesquisaOrdemCompra) {
        escolhida = OnPesquisaOrdemCompra(sql, binds);
    } else {
        F_PesquisaGlobal->resize(750, F_PesquisaGlobal->height());
        escolhida = PesquisaGlobal(sql, 1, false, binds);
    }
    const QString chave = escolhida.isNull() ? QString() : escolhida.toString().trimmed();
    if (chave.isEmpty())
        return;
    {
        TAmpulheta ampulheta;
        auto q = NovaConsulta(QStringLiteral("SELECT OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA, OC.CODIGO_EMPENHO, ") + ordem_compra::prazoPagamento()
                              + QStringLiteral(" PRAZO_PAGAMENTO\n  FROM NOVRA_MAT.ORDEM_COMPRA OC\n") + ordem_compra::joinsCondicaoPagamento()
                              + QStringLiteral(" WHERE TO_CHAR(OC.ANO_ORDEM_COMPRA) || '/' || TO_CHAR(OC.NUMERO_ORDEM_COMPRA) = :ORDEM"));
        q->ParamByName(QStringLiteral("ORDEM"))->SetAsString(chave);
        q->Open();
        if (!q->IsEmpty()) {
            TDataSet *o = RxMemoryOrdemCompra;
            if (!o->Active())
                o->Open();
            o->Append();
            campo(o, "ANO_ORDEM_COMPRA")->SetValue(q->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value());
            campo(o, "NUMERO_ORDEM_COMPRA")->SetAsString(q->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsString());
            campo(o, "CODIGO_EMPENHO")->SetValue(q->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
            campo(o, "PRAZO_PAGAMENTO")->SetAsString(q->FieldByName(QStringLiteral("PRAZO_PAGAMENTO"))->AsString().left(40));
            o->Post();
        }
    }
    CompletaDadosMateriais();
}

// ---------------------------------------------------------------------------------------------
// Distribution spread from the orders.

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::rateioDasOrdens(bool direta)
{
    TDataSet *itens = RxMemoryData;
    if (!itens->Active() || itens->IsEmpty() || !ordensDoMemo())
        return;
    const QString material = campo(itens, "ProdutoPara")->AsString().trimmed();
    bool numero = false;
    const double codigo = material.toDouble(&numero);
    if (!numero)
        return;
    auto q = NovaConsulta(QLatin1String(direta ? kGruposCusto : kGruposSolicitacao) + ordemListadaSql("I")
                          + QLatin1String(direta ? kGruposCustoFim : kGruposSolicitacaoFim));
    q->ParamByName(QStringLiteral("MATERIAL"))->SetAsFloat(codigo);
    q->Open();
    double total = 0;
    for (q->First(); !q->Eof(); q->Next())
        total += q->FieldByName(QStringLiteral("VALOR"))->AsFloat();
    // Nothing ordered to spread: no share can be taken of it.
    if (total == 0)
        return;
    const double valores[] = {campo(itens, "ProdutoValor")->AsFloat(),       -campo(itens, "DescontoItem")->AsFloat(),
                              campo(itens, "DespesasAcessorias")->AsFloat(), campo(itens, "ValorFrete")->AsFloat(),
                              campo(itens, "ValorIPI")->AsFloat(),           campo(itens, "VALOR_ICMS_ST_RETIDO")->AsFloat()};
    TDataSet *d = RxMDistribuicaoCusto;
    for (q->First(); !q->Eof(); q->Next()) {
        const double parte = q->FieldByName(QStringLiteral("VALOR"))->AsFloat() / total;
        double valor = 0;
        for (double v : valores)
            valor += centavosPar(parte * v);
        d->Append();
        try {
            campo(d, "OrigemRateio")->SetAsInteger(Ordens);
            campo(d, "id_item")->SetValue(campo(itens, "id_item")->Value());
            campo(d, "CodigoAlmoxarifado")->SetValue(campo(itens, "CodigoAlmoxarifado")->Value());
            campo(d, "ProdutoPara")->SetAsString(QString::number(codigo, 'f', 0));
            campo(d, "CodigoContaContabil")->SetAsFloat(q->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat());
            campo(d, "ContaContabil")->SetAsString(q->FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->AsString());
            if (q->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsFloat() > 0) {
                campo(d, "CodigoObjetoCusto")->SetAsString(QString::number(q->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsFloat(), 'f', 0));
                campo(d, "ObjetoCusto")->SetAsString(q->FieldByName(QStringLiteral("DESCRICAO_OBJETO"))->AsString());
            }
            campo(d, "Valor")->SetAsFloat(centavosPar(valor));
            d->Post();
        } catch (...) {
            // The refused row goes; the rows posted before it stay for the caller to judge.
            if (d->State() == TDataSetState::dsInsert)
                d->Cancel();
            throw;
        }
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CalculaRateioOrdemCompra()
{
    TDataSet *d = RxMDistribuicaoCusto;
    TDataSet *itens = RxMemoryData;
    TDataSet *o = RxMemoryOrdemCompra;
    if (!o->Active() || o->IsEmpty() || !itens->Active())
        return;
    const bool filtrado = d->Filtered();
    d->SetFiltered(false);
    struct Refiltra {
        TDataSet *d;
        bool filtrado;
        ~Refiltra() { d->SetFiltered(filtrado); }
    } refiltra{d, filtrado};
    if (!d->IsEmpty())
        return;
    verificaOrdemCompraDireta();
    for (itens->First(); !itens->Eof(); itens->Next()) {
        if (campo(itens, "AplicacaoDireta")->AsInteger() != 1)
            continue;
        d->SetFiltered(false);
        rateioDasOrdens(ordemCompraDireta == 1);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaParametrosCte(const importacao_xml::ParametroCte &item)
{
    importacao_xml::ParametroCte p = item;
    p.categoria = SeqCategoriaEntrada().toDouble();
    importacao_xml::GravaParametroCte(p);
}
