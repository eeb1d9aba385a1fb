#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

#include <QLocale>

#include <cmath>

TF_Nota_Entrada_Detalhe_Item_Novo *F_Nota_Entrada_Detalhe_Item_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Novo"));
    SetCaption(QStringLiteral("Detalhes Item Entrada"));
    TFormBuilder f(Panel_Client);
    DBEdit1 = f.Campo(QStringLiteral("Material"), "DBEdit1", "CODIGO_MATERIAL", 70);
    b_fornecedor = f.Lupa("b_fornecedor");
    DBEdit11 = f.Campo(QStringLiteral("Almoxarifado"), "DBEdit11", "CODIGO_ALMOXARIFADO", 50);
    b_almoxarifado = f.Lupa("b_almoxarifado");
    f.Rotulo(QStringLiteral("Código Fabricante"));
    Edit1 = f.Poe(new TEdit(Panel_Client));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    f.Linha();
    edQuantidade = f.Campo(QStringLiteral("Quantidade"), "edQuantidade", "QUANTIDADE_CONVERSAO", 80);
    edAliquotaICMS = f.Campo(QStringLiteral("% ICMS"), "edAliquotaICMS", "ICMS", 60);
    edValorICMS = f.Campo(QStringLiteral("Valor ICMS"), "edValorICMS", "VALOR_ICMS_NFE", 80);
    edAliquotaIPI = f.Campo(QStringLiteral("% IPI"), "edAliquotaIPI", "IPI", 60);
    edValorIPI = f.Campo(QStringLiteral("Valor IPI"), "edValorIPI", "VALOR_IPI_NFE", 80);
    f.Linha();
    edAliquotaPIS = f.Campo(QStringLiteral("% PIS"), "edAliquotaPIS", "ALIQUOTA_PERCENTUAL_PIS", 60);
    edValorPIS = f.Campo(QStringLiteral("Valor PIS"), "edValorPIS", "VALOR_PIS_NFE", 80);
    edAliquotaCOFINS = f.Campo(QStringLiteral("% COFINS"), "edAliquotaCOFINS", "ALIQUOTA_PERCENTUAL_COFINS", 60);
    edValorCOFINS = f.Campo(QStringLiteral("Valor COFINS"), "edValorCOFINS", "VALOR_COFINS_NFE", 80);
    f.Linha();
    dbTipoCredito = f.Texto("dbTipoCredito", "DESCRICAO_TIPO_CREDITO", 3);
    dbBaseCredito = f.Texto("dbBaseCredito", "DESCRICAO_BASE_CREDITO", 3);
    f.Linha();
    PageControl1 = f.Paginas("PageControl1", 8);
    TS_Importacao = NovaAba(PageControl1, QStringLiteral("Importação"), "TS_Importacao");
    {
        TFormBuilder i(TS_Importacao);
        cxDBRadioGroup2 = i.Poe(new TDBRadioGroup(TS_Importacao, QStringLiteral("Tipo DI")), 2);
        cxDBRadioGroup2->setObjectName(QStringLiteral("cxDBRadioGroup2"));
        cxDBRadioGroup2->SetItems({QStringLiteral("Declaração de Importação"), QStringLiteral("Declaração Simplificada de Importação")});
        cxDBRadioGroup2->Values = {QStringLiteral("0"), QStringLiteral("1")};
        cxDBRadioGroup2->SetDataField(QStringLiteral("TIPO_DI"));
        rgTipoIntermediador = i.Poe(new TDBRadioGroup(TS_Importacao, QStringLiteral("Intermediador")), 3);
        rgTipoIntermediador->setObjectName(QStringLiteral("rgTipoIntermediador"));
        rgTipoIntermediador->SetItems({QStringLiteral("Importação por conta própria"), QStringLiteral("Importação por conta e ordem"),
                                       QStringLiteral("Importação por encomenda")});
        rgTipoIntermediador->Values = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        rgTipoIntermediador->SetDataField(QStringLiteral("IMPORT_TIPO_INTERMEDIADOR"));
        edIntermediador = i.Campo(QStringLiteral("Intermediador"), "edIntermediador", "IMPORT_ID_ENTIDADE_INTER", 70);
        DBEdit66 = i.Campo(QStringLiteral("UF Desembaraço"), "DBEdit66", "UF_DESEMBARACO", 40);
    }
    cbGerarCIAP = f.Poe(new TCheckBox(Panel_Client, QStringLiteral("Gerar CIAP")));
    cbGerarCIAP->setObjectName(QStringLiteral("cbGerarCIAP"));
    DBEdtCodigoBem = f.Campo(QStringLiteral("Bem"), "DBEdtCodigoBem", "CODIGO_BEM", 70);
    b_bem = f.Lupa("b_bem");
    Q_Bem = NovaQuery(this, QStringLiteral("Q_Bem"),
                      QStringLiteral("SELECT /*PRG #1754*/ B.ID_BEM, B.CODIGO_BEM, B.DESCRICAO FROM NOVRA_FIS.BEM B WHERE B.CODIGO_BEM = :CODIGO_BEM"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::LigaItem(TDataSource *itens)
{
    for (TDBEdit *e : findChildren<TDBEdit *>())
        e->SetDataSource(itens);
    for (TDBText *t : findChildren<TDBText *>())
        t->SetDataSource(itens);
    for (TDBRadioGroup *r : findChildren<TDBRadioGroup *>())
        r->SetDataSource(itens);
    MainTableItem = dynamic_cast<TQuery *>(itens->DataSet());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Exit(QObject *)
{
    // The nature's own refresh of the item's fields comes with the editor.
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario()
{
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    TQuery *i = MainTableItem;
    if (!d || !d->MainTable || !i || (i->State() != TDataSetState::dsEdit && i->State() != TDataSetState::dsInsert))
        return;
    TDataSet *n = d->MainTable;
    const std::pair<const char *, const char *> copias[] = {{"CODIGO_EMPRESA", "CODIGO_EMPRESA"},
                                                            {"TOTAL_PRODUTOS_NOTA", "TOTAL_PRODUTOS"},
                                                            {"DESCONTOS_NOTA", "DESCONTOS"},
                                                            {"DESPESAS_ACESSORIAS_NOTA", "DESPESAS_ACESSORIAS"},
                                                            {"FRETE_NOTA", "FRETE"}};
    for (const auto &c : copias)
        if (TField *f = i->FindField(QString::fromLatin1(c.first)))
            f->SetValue(n->FieldByName(QString::fromLatin1(c.second))->Value());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::verifica_situacao()
{
    // The item's derived tax values come with the editor.
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::validaSomaParcelaCIAPBem()
{
    TQuery *i = MainTableItem;
    const QString op = vOperacaoControlePatrimonial;
    if (!i || controle_patrimonial != 1 || (op != QLatin1String("A") && op != QLatin1String("T"))
        || i->FieldByName(QStringLiteral("GERAR_CIAP_BEM"))->AsInteger() != 1)
        return true;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*), NVL(SUM(C.VALOR_PARCELA), 0) FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP C\n"
                                         " WHERE C.SEQUENCIAL_ITEM_ENTRADA = :ITEM"));
    q->ParamByName(QStringLiteral("ITEM"))->SetValue(i->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value());
    q->Open();
    const int parcelas = q->Fields(0)->AsInteger();
    const double total = q->Fields(1)->AsFloat();
    const double base = i->FieldByName(QStringLiteral("VALOR_BASE_CIAP_BEM"))->AsFloat();
    const QString aba = QStringLiteral("Por favor, verifique na aba CIAP dentro da aba Patrimônio!");
    QString texto;
    if (parcelas == 0)
        texto = QStringLiteral("As parcelas do CIAP não foram geradas. ") + QLatin1Char('\n') + aba;
    else if (parcelas != i->FieldByName(QStringLiteral("NUMERO_PARCELA_CIAP_BEM"))->AsInteger())
        texto = QStringLiteral("A quantidade de parcelas do CIAP não confere com o número de parcelas informado. ") + QLatin1Char('\n') + aba;
    else if (qRound64(total * 10000) != qRound64(base * 10000))
        texto = QStringLiteral("A Soma das parcelas do CIAP (R$ ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 2)
                + QStringLiteral(") não confere com o valor do Crédito (R$ ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(base, 'f', 2)
                + QStringLiteral("). ") + QLatin1Char('\n') + QStringLiteral("Por favor, verifique os valores na aba CIAP dentro da aba Patrimônio!");
    if (texto.isEmpty())
        return true;
    MessageBox(texto, QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
    return false;
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::GerarBem()
{
    // The assets of an item come with the editor's asset page.
    return true;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::atualizaDadosBemPatrimonio()
{
    // The asset row's update comes with the editor's asset page.
}

void TF_Nota_Entrada_Detalhe_Item_Novo::excluirCiapItem(double item)
{
    auto q = NovaConsulta(QStringLiteral("DELETE /*PRG #1754*/ FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"));
    q->ParamByName(QStringLiteral("ITEM"))->SetAsFloat(item);
    q->ExecSQL();
}

TF_Nota_Entrada_Detalhe_Item_Novo::~TF_Nota_Entrada_Detalhe_Item_Novo()
{
    if (F_Nota_Entrada_Detalhe_Item_Novo == this)
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::configurarCampoDesconto(const QString &salva, double desconto, double item)
{
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    if (!d || !d->MainTable || !d->MainTable->Active())
        return false;
    TQuery *nota = d->MainTable;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(SUM(I.VALOR_DESCONTO_ITEM), 0) FROM NOVRA_MAT.ITEM_ENTRADA I\n"
                                         " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                         "   AND (I.SEQUENCIAL_ITEM_ENTRADA <> :ITEM OR :ITEM = 0)"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(nota->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q->ParamByName(QStringLiteral("ITEM"))->SetAsFloat(item);
    q->Open();
    const double total = q->Fields(0)->AsFloat() + desconto;
    // Amounts of two places: a total under half a cent is none.
    const bool livre = std::fabs(total) < 0.005;
    d->DBEdtDescontos->setEnabled(livre);
    SetColor(d->DBEdtDescontos, livre ? clr::clWhite : clr::clMenu);
    if (salva == QLatin1String("S")) {
        if (nota->State() != TDataSetState::dsEdit && nota->State() != TDataSetState::dsInsert)
            nota->Edit();
        nota->FieldByName(QStringLiteral("DESCONTOS"))->SetAsFloat(total);
    }
    return livre;
}
