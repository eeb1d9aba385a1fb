#include "finance/U_Titulo_Pagar_Detalhe.h"

#include "db/DataSet.h"
#include "module/U_NOVRA.h"

#include <QGridLayout>
#include <QRadioButton>

TF_Titulo_Pagar_Detalhe *F_Titulo_Pagar_Detalhe = nullptr;

namespace {

template <class C>
C *campo(QWidget *pai, QGridLayout *grade, int linha, const QString &nome, const QString &rotulo)
{
    auto *c = new C(pai);
    c->setObjectName(nome);
    grade->addWidget(new TLabel(pai, rotulo), linha, 0);
    grade->addWidget(c, linha, 1);
    return c;
}

}  // namespace

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    SetCaption(QStringLiteral("Título a Pagar"));
    auto *grade = new QGridLayout(Panel_Client);
    DBEdit20 = campo<TDBEdit>(Panel_Client, grade, 0, QStringLiteral("DBEdit20"), QStringLiteral("Empresa"));
    b_Empresa = new TSpeedButton(Panel_Client, QStringLiteral("..."));
    b_Empresa->setObjectName(QStringLiteral("b_Empresa"));
    grade->addWidget(b_Empresa, 0, 2);
    DBEdit15 = campo<TDBEdit>(Panel_Client, grade, 1, QStringLiteral("DBEdit15"), QStringLiteral("Espécie"));
    DBEdit1 = campo<TDBEdit>(Panel_Client, grade, 2, QStringLiteral("DBEdit1"), QStringLiteral("Número"));
    DBEdit2 = campo<TDBEdit>(Panel_Client, grade, 3, QStringLiteral("DBEdit2"), QStringLiteral("Fornecedor"));
    DBDateEdit1 = campo<TDBDateEdit>(Panel_Client, grade, 4, QStringLiteral("DBDateEdit1"), QStringLiteral("Emissão"));
    DBDateEdit1->setEnabled(false);
    DBDateEdit3 = campo<TDBDateEdit>(Panel_Client, grade, 5, QStringLiteral("DBDateEdit3"), QStringLiteral("Vencimento"));
    DBEdit7 = campo<TDBEdit>(Panel_Client, grade, 6, QStringLiteral("DBEdit7"), QStringLiteral("Valor"));
    AdrockDBCalcEdit4 = campo<TDBEdit>(Panel_Client, grade, 7, QStringLiteral("AdrockDBCalcEdit4"), QStringLiteral("Desconto"));
    DBDateEdit4 = campo<TDBDateEdit>(Panel_Client, grade, 8, QStringLiteral("DBDateEdit4"), QStringLiteral("Até"));
    edmObservacao = campo<TDBMemo>(Panel_Client, grade, 9, QStringLiteral("edmObservacao"), QStringLiteral("Observação"));
    RG_Origem = new TRadioGroup(Panel_Client, QStringLiteral("Origem"));
    RG_Origem->setObjectName(QStringLiteral("RG_Origem"));
    grade->addWidget(RG_Origem, 10, 0, 1, 3);
    b_parcela = ToolBar1->AddButton(QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"));
    FirstTabField = DBEdit20;
}

void TF_Titulo_Pagar_Detalhe::LigaDados(TDataSource *fonte)
{
    DS_TituloPagar = fonte;
    const std::pair<QWidget *, const char *> ligacoes[] = {
        {DBEdit20, "CODIGO_EMPRESA"}, {DBEdit15, "CODIGO_ESPECIE"}, {DBEdit1, "NUMERO_TITULO"},
        {DBEdit2, "CODIGO_FORNECEDOR"}, {DBDateEdit1, "DATA_EMISSAO"}, {DBDateEdit3, "DATA_VENCIMENTO"},
        {DBEdit7, "VALOR"}, {AdrockDBCalcEdit4, "DESCONTO"}, {DBDateEdit4, "DATA_DESCONTO"},
        {edmObservacao, "OBSERVACAO"},
    };
    for (const auto &[w, f] : ligacoes) {
        if (auto *e = qobject_cast<TDBEdit *>(w)) {
            e->SetDataSource(fonte);
            e->SetDataField(QString::fromLatin1(f));
        } else if (auto *d = qobject_cast<TDBDateEdit *>(w)) {
            d->SetDataSource(fonte);
            d->SetDataField(QString::fromLatin1(f));
        } else if (auto *m = qobject_cast<TDBMemo *>(w)) {
            m->SetDataSource(fonte);
            m->SetDataField(QString::fromLatin1(f));
        }
    }
}

void TF_Titulo_Pagar_Detalhe::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    nao_gravou = false;
    QStringList itens{QStringLiteral("Notas de Entradas"), QStringLiteral("Contratos"), QStringLiteral("Adiantamento"),
                      QStringLiteral("Outras Despesas"), QStringLiteral("Previsões")};
    CodigosOrigem = {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("P")};
    if (ValorConfiguracao(QStringLiteral("utiliza_academico")).toDouble() == 1) {
        itens << QStringLiteral("Acadêmico");
        CodigosOrigem << QStringLiteral("C");
    }
    itens << QStringLiteral("Conversão") << QStringLiteral("Folha Pagamento");
    CodigosOrigem << QStringLiteral("O") << QStringLiteral("L");
    RG_Origem->SetItems(itens);
    // Advance titles are not created here.
    HabilitaItemOrigem(QStringLiteral("A"), false);
}

void TF_Titulo_Pagar_Detalhe::HabilitaItemOrigem(const QString &codigo, bool habilita)
{
    const QList<QRadioButton *> botoes = RG_Origem->findChildren<QRadioButton *>();
    const int i = IndiceOrigem(codigo);
    if (i >= 0 && i < botoes.size())
        botoes[i]->setEnabled(habilita);
}

bool TF_Titulo_Pagar_Detalhe::ItemOrigemHabilitado(const QString &codigo) const
{
    const QList<QRadioButton *> botoes = RG_Origem->findChildren<QRadioButton *>();
    const int i = IndiceOrigem(codigo);
    return i >= 0 && i < botoes.size() && botoes[i]->isEnabled() && RG_Origem->isEnabled();
}

void TF_Titulo_Pagar_Detalhe::FormShow()
{
    gerou_parcela = 0;
    m_gravou = false;
    if (MainTable && MainTable->Active())
        RG_Origem->SetItemIndex(IndiceOrigem(MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString()));
    TF_DetailGrid2::FormShow();
}

void TF_Titulo_Pagar_Detalhe::Grava()
{
    TF_DetailGrid2::Grava();
    m_gravou = true;
}

void TF_Titulo_Pagar_Detalhe::FormCloseQuery(bool &canClose)
{
    const bool pendente = MainTable && MainTable->Active() && MainTable->CachedUpdates() &&
                          (MainTable->UpdatesPending() || DataSetModificado(MainTable));
    m_gravou = false;
    TF_DetailGrid2::FormCloseQuery(canClose);
    // Closed with changes that were neither saved nor kept: the user answered No.
    if (canClose && pendente && !m_gravou && !NO_Update)
        nao_gravou = true;
}
