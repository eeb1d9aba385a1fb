// The import form's side panels of the category: the occurrence reports of the returned goods,
// the cattle purchase orders, the expense contract (ImportacaoXmlContrato.cpp) and the received
// document's preview. The lists are the form's own until the save writes them.
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>

namespace {

// An "Adiciona" / "Exclui" pair under a list.
void botoesLista(TGroupBox *grupo, const char *nomeAdiciona, const char *nomeExclui, TSpeedButton *&adiciona, TSpeedButton *&exclui)
{
    // The panel is a child of the group and the buttons are children of the panel, so they are
    // destroyed along with the group. The group needs a layout beforehand, as it is used below
    // without a check.
    auto *painel = new QWidget(grupo);
    auto *l = new QHBoxLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    // The references are the form's own button members. They point to real buttons only after this
    // call, so click handlers have to be assigned afterwards.
    adiciona = new TSpeedButton(painel, QStringLiteral("Adiciona"));
    adiciona->setObjectName(QString::fromLatin1(nomeAdiciona));
    adiciona->setToolTip(QStringLiteral("Adiciona registro "));
    exclui = new TSpeedButton(painel, QStringLiteral("Exclui"));
    exclui->setObjectName(QString::fromLatin1(nomeExclui));
    exclui->setToolTip(QStringLiteral("Exclui registro "));
    l->addWidget(adiciona);
    l->addWidget(exclui);
    l->addStretch();
    grupo->layout()->addWidget(painel);
}

// Deletes the list's current row once the clerk confirms.
void excluiAtual(TDataSet *ds)
{
    // The question comes first and the state of the list is checked after the answer, so
    // confirming on a closed or empty list changes nothing.
    if (MessageBox(QStringLiteral("Confirma exclusão do registro selecionado?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (ds->Active() && !ds->IsEmpty())
        ds->Delete();
}

void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING); }

// A cattle purchase order with its property and the breeder owning the property's entity.
const char *const kOrdensGado =
    "  FROM NOVRA_PEC.ORDEM_COMPRA_GADO O\n"
    "  LEFT JOIN NOVRA_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN NOVRA_PEC.PECUARISTA PC ON PC.ID_ENTIDADE = P.ID_ENTIDADE\n"
    "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n";

}  // namespace

// Creates the list buttons and connects the panels. Each botoesLista call must precede the
// handlers of its pair, because it creates those buttons, and ligaOrdens comes last, when the
// purchase order buttons exist too.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ligaPaineis()
{
    btnPreview->OnClick = [this](QObject *s) { btnPreviewClick(s); };
    montaContrato();
    ligaDistribuicao();
    // These two lists are not typed into: their rows are copied whole from a search and change
    // only through the add and delete buttons.
    cxGridBO->SetReadOnly(true);
    cxGridOcAnimais->SetReadOnly(true);
    botoesLista(gbBoletimOcorrencia, "btnAdicionaBO", "btnExcluiBO", btnAdicionaBO, btnExcluiBO);
    botoesLista(gbOrdemCompraAnimais, "btnAdicionaOcAnimais", "btnExcluiOcAnimais", btnAdicionaOcAnimais, btnExcluiOcAnimais);
    btnAdicionaBO->OnClick = [this](QObject *s) { btnAdicionaBOClick(s); };
    btnExcluiBO->OnClick = [this](QObject *s) { btnExcluiBOClick(s); };
    btnAdicionaOcAnimais->OnClick = [this](QObject *s) { btnAdicionaOcAnimaisClick(s); };
    btnExcluiOcAnimais->OnClick = [this](QObject *s) { btnExcluiOcAnimaisClick(s); };
    botoesLista(gbOrdemCompra, "b_add_ordem", "b_exclui_ordem", b_add_ordem, b_exclui_ordem);
    b_add_ordem->OnClick = [this](QObject *s) { b_add_ordemClick(s); };
    b_exclui_ordem->OnClick = [this](QObject *s) { b_exclui_ordemClick(s); };
    ligaOrdens();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_exclui_ordemClick(QObject *) { excluiAtual(RxMemoryOrdemCompra); }

// The key is the bound document's, checked when it was loaded; the opener's key is never used.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnPreviewClick(QObject *) { importacao_xml::MostraDanfeDocumento(ChaveAcessoNFe); }

// Goes from the document's entity to its client, lets the clerk choose one of that client's open
// occurrence reports, reads the report again with its items and adds one row to the list. Leaving
// at any step before the last adds nothing.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnAdicionaBOClick(QObject *)
{
    auto cliente = NovaConsulta(QStringLiteral("SELECT C.CODIGO_CLIENTE, C.CGC FROM NOVRA_FIN.CLIENTE C WHERE C.ID_ENTIDADE = :ID_ENTIDADE ORDER BY C.CODIGO_CLIENTE"));
    // An entity may have several client records; the ordering makes the one with the lowest code
    // the one used.
    cliente->ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsFloat(IdEntidade);
    cliente->Open();
    if (cliente->IsEmpty()) {
        // Code and CNPJ are reset, so the form does not keep the client found by an earlier click.
        ClienteBOCodigo = 0;
        ClienteBOCnpj.clear();
        aviso(QStringLiteral("Cliente não encontrado! "));
        return;
    }
    ClienteBOCodigo = cliente->Fields(0)->AsFloat();
    // The CNPJ is bound against the head office column of the other clients. That is how the
    // branches' reports appear in the search when the client found is their head office.
    ClienteBOCnpj = cliente->Fields(1)->AsString();
    // The client's own reports and those of its branches.
    const QVariant bo = PesquisaGlobal5(
        QStringLiteral("SELECT B.ID_BOLETIM_OCORRENCIA_DEV \"Número\", B.DATA \"Data\", B.SEQUENCIAL_PEDIDO \"Pedido\",\n"
                       "       CASE WHEN B.GERA_RECEPCAO_FISICA = 1 THEN 'Sim' ELSE 'Não' END \"Efetuar Devolução Física\",\n"
                       "       C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Cliente\"\n"
                       "  FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
                       "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = B.CODIGO_CLIENTE\n"
                       " WHERE NVL(B.NOTA_ENTRADA, 0) = 0 AND NVL(B.OPERACAO, ' ') <> 'R' AND B.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                       "   AND (C.CODIGO_CLIENTE = :CODIGO_CLIENTE OR C.CGC_MATRIZ = :CGC_CLIENTE)\n"
                       " ORDER BY B.ID_BOLETIM_OCORRENCIA_DEV"),
        {{QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa}, {QStringLiteral("CODIGO_CLIENTE"), ClienteBOCodigo}, {QStringLiteral("CGC_CLIENTE"), ClienteBOCnpj}},
        1, 1, 1, pgWordSearch);
    // A null or empty answer means no report was chosen, and the list stays as it is.
    if (bo.isNull() || bo.toString().isEmpty())
        return;
    auto itens = NovaConsulta(QStringLiteral("SELECT B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO,\n"
                                             "       CASE WHEN B.GERA_RECEPCAO_FISICA = 1 THEN 'Sim' ELSE 'Não' END DESC_RECEPCAO_FISICA, S.NOTA_SAIDA NF,\n"
                                             "       CASE B.OPERACAO WHEN 'I' THEN 'Integral' WHEN 'P' THEN 'Parcial' END TIPO_DEVOLUCAO\n"
                                             "  FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI\n"
                                             "  JOIN NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B ON B.ID_BOLETIM_OCORRENCIA_DEV = BI.ID_BOLETIM_OCORRENCIA\n"
                                             "  LEFT JOIN NOVRA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
                                             " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :BO AND NVL(B.OPERACAO, ' ') <> 'R'\n"
                                             " ORDER BY BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM"));
    itens->ParamByName(QStringLiteral("BO"))->SetValue(bo);
    // The field is declared with its type before the query opens, so DATA is handled as a date and
    // time when it is copied to the list.
    itens->AddField(QStringLiteral("DATA"), TFieldType::DateTime);
    itens->Open();
    if (itens->IsEmpty()) {
        aviso(QStringLiteral("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "));
        return;
    }
    // However many items the report has, one row is added, from the first item record. The columns
    // copied belong to the report and its invoice, not to the item.
    TDataSet *m = RxMemoryBO;
    m->Append();
    // Each name has to exist both as a column or alias in the query above and as a field of the
    // list, so a new column must be added in both places as well as here.
    for (const char *c : {"ID_BOLETIM_OCORRENCIA_DEV", "DATA", "SEQUENCIAL_PEDIDO", "DESC_RECEPCAO_FISICA", "NF", "TIPO_DEVOLUCAO"})
        m->FieldByName(QString::fromLatin1(c))->SetValue(itens->FieldByName(QString::fromLatin1(c))->Value());
    m->Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnExcluiBOClick(QObject *) { excluiAtual(RxMemoryBO); }

// Offers the cattle orders with a value above zero, newest first, then reads the chosen one by its
// number and copies it to the list.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnAdicionaOcAnimaisClick(QObject *)
{
    if (cxGridOcAnimais->isVisible())
        cxGridOcAnimais->setFocus();
    // Any supplier's or company's order with a value.
    const QVariant ordem = PesquisaGlobal5(QStringLiteral("SELECT O.ID_ORDEM_COMPRA_GADO \"Número\", TO_CHAR(NVL(O.VALOR_TOTAL, 0), 'FM999G999G999D90') \"Valor\",\n"
                                                          "       PC.ID_PECUARISTA \"Código\", E.NOME \"Pecuarista\", P.DESCRICAO \"Propriedade\"\n")
                                               + QLatin1String(kOrdensGado)
                                               + QStringLiteral(" WHERE NVL(O.VALOR_TOTAL, 0) > 0\n"
                                                                " ORDER BY O.DATA_EMISSAO DESC"),
                                           {}, 1, 4, 1, pgWordSearch);
    // Closing the search without a choice ends here, before anything is read or appended.
    if (ordem.isNull() || ordem.toString().isEmpty())
        return;
    // The order is read again because the search shows its total as formatted text; here
    // VALOR_TOTAL comes as a number. Both statements share the same joins, so they show the same
    // breeder and property.
    auto q = NovaConsulta(QStringLiteral("SELECT O.ID_ORDEM_COMPRA_GADO, E.NOME PECUARISTA, P.DESCRICAO PROPRIEDADE, O.VALOR_TOTAL\n") + QLatin1String(kOrdensGado)
                          + QStringLiteral(" WHERE O.ID_ORDEM_COMPRA_GADO = :ORDEM"));
    q->ParamByName(QStringLiteral("ORDEM"))->SetValue(ordem);
    q->Open();
    // The order may have gone between the search and this read; then no row is added.
    if (q->IsEmpty())
        return;
    TDataSet *m = RxMemoryOcAnimais;
    m->Append();
    m->FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->SetValue(q->Fields(0)->Value());
    // Breeder and property names are cut to 100 and 40 characters before they are stored; a
    // property name of 60 characters keeps its first 40.
    m->FieldByName(QStringLiteral("PECUARISTA"))->SetAsString(q->Fields(1)->AsString().left(100));
    m->FieldByName(QStringLiteral("PROPRIEDADE"))->SetAsString(q->Fields(2)->AsString().left(40));
    m->FieldByName(QStringLiteral("VALOR_TOTAL"))->SetValue(q->Fields(3)->Value());
    m->Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnExcluiOcAnimaisClick(QObject *) { excluiAtual(RxMemoryOcAnimais); }
