#include "finance/U_Titulo_Pagar_Detalhe.h"

#include "db/DataSet.h"
#include "db/DatabaseError.h"
#include "finance/U_Titulo_Pagar_Detalhe_Satelites.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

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
    auto botao = [this, grade](const char *nome, int linha) {
        auto *b = new TSpeedButton(Panel_Client, QStringLiteral("..."));
        b->setObjectName(QString::fromLatin1(nome));
        grade->addWidget(b, linha, 2);
        return b;
    };
    B_Especie = botao("B_Especie", 1);
    b_Fornecedor = botao("b_Fornecedor", 3);
    int linha = 11;
    auto proximo = [&linha] { return linha++; };
    DBDateEdit2 = campo<TDBDateEdit>(Panel_Client, grade, proximo(), QStringLiteral("DBDateEdit2"), QStringLiteral("Vencimento Original"));
    DBEdit13 = campo<TDBEdit>(Panel_Client, grade, linha, QStringLiteral("DBEdit13"), QStringLiteral("Local"));
    B_Local = botao("B_Local", proximo());
    DBEdit4 = campo<TDBEdit>(Panel_Client, grade, linha, QStringLiteral("DBEdit4"), QStringLiteral("Moeda"));
    b_indice = botao("b_indice", proximo());
    dbMultaPerc = campo<TDBEdit>(Panel_Client, grade, proximo(), QStringLiteral("dbMultaPerc"), QStringLiteral("Multa %"));
    DBEdit8 = campo<TDBEdit>(Panel_Client, grade, proximo(), QStringLiteral("DBEdit8"), QStringLiteral("Multa"));
    dbMoraPerc = campo<TDBEdit>(Panel_Client, grade, proximo(), QStringLiteral("dbMoraPerc"), QStringLiteral("Mora %"));
    DBEdit9 = campo<TDBEdit>(Panel_Client, grade, proximo(), QStringLiteral("DBEdit9"), QStringLiteral("Mora Diária"));
    DBEdit12 = campo<TDBEdit>(Panel_Client, grade, proximo(), QStringLiteral("DBEdit12"), QStringLiteral("Valor Juros"));
    DBEdit14 = campo<TDBEdit>(Panel_Client, grade, proximo(), QStringLiteral("DBEdit14"), QStringLiteral("Despesas"));
    DBEdit16 = campo<TDBEdit>(Panel_Client, grade, proximo(), QStringLiteral("DBEdit16"), QStringLiteral("Desconto Diário"));
    dbEdtTaxaBoleto = campo<TDBEdit>(Panel_Client, grade, proximo(), QStringLiteral("dbEdtTaxaBoleto"), QStringLiteral("Taxa de Boleto"));
    DBEdit11 = campo<TDBEdit>(Panel_Client, grade, proximo(), QStringLiteral("DBEdit11"), QStringLiteral("Nº Título Banco"));
    edmObservacaoPagEletronico = campo<TDBMemo>(Panel_Client, grade, proximo(), QStringLiteral("edmObservacaoPagEletronico"),
                                                QStringLiteral("Observação Pagamento Eletrônico"));
    b_parcela = ToolBar1->AddButton(QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"));
    DBEdit1->OnExit = [this](QObject *) { NumeroExit(); };
    DBEdit15->OnExit = [this](QObject *) { EspecieExit(); };
    DBEdit2->OnExit = [this](QObject *) { FornecedorExit(); };
    // Money fields keep each other consistent as they are left.
    DBEdit7->OnExit = [this](QObject *) { ValorExit(); };
    dbMultaPerc->OnExit = [this](QObject *) { JurosMultaExit(); };
    dbMoraPerc->OnExit = [this](QObject *) { JurosMoraExit(); };
    DBEdit12->OnExit = [this](QObject *) { ValorJurosExit(); };
    DBEdit16->OnExit = [this](QObject *) { DescontoDiarioExit(); };
    AdrockDBCalcEdit4->OnExit = [this](QObject *) { DescontoExit(); };
    DBEdit8->OnExit = [this](QObject *) { Calcula_Valor_Liquido(); };
    DBEdit9->OnExit = [this](QObject *) { Calcula_Valor_Liquido(); };
    dbEdtTaxaBoleto->OnExit = [this](QObject *) {
        if (MainTable && MainTable->Active() && MainTable->FieldByName(QStringLiteral("TAXA_BOLETO"))->AsFloat() != 0)
            Calcula_Valor_Liquido();
    };
    FirstTabField = DBEdit20;
}

void TF_Titulo_Pagar_Detalhe::LigaDados(TDataSource *fonte)
{
    DS_TituloPagar = fonte;
    const std::pair<QWidget *, const char *> ligacoes[] = {
        {DBEdit20, "CODIGO_EMPRESA"}, {DBEdit15, "CODIGO_ESPECIE"}, {DBEdit1, "NUMERO_TITULO"},
        {DBEdit2, "CODIGO_FORNECEDOR"}, {DBDateEdit1, "DATA_EMISSAO"}, {DBDateEdit3, "DATA_VENCIMENTO"},
        {DBEdit7, "VALOR"}, {AdrockDBCalcEdit4, "DESCONTO"}, {DBDateEdit4, "DATA_DESCONTO"},
        {edmObservacao, "OBSERVACAO"}, {DBDateEdit2, "DATA_VENCIMENTO_ORIGINAL"}, {DBEdit13, "CODIGO_EMPRESA_LOCAL"},
        {DBEdit4, "CODIGO_INDICE"}, {dbMultaPerc, "JUROS_MULTA"}, {DBEdit8, "MULTA"}, {dbMoraPerc, "JUROS_MORA"},
        {DBEdit9, "MORA_DIARIA"}, {DBEdit12, "VALOR_JUROS"}, {DBEdit14, "DESPESAS"}, {DBEdit16, "DESCONTO_DIARIO"},
        {dbEdtTaxaBoleto, "TAXA_BOLETO"}, {DBEdit11, "NUMERO_TITULO_BANCO"}, {edmObservacaoPagEletronico, "OBSERVACAO_PAGFOR"},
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
    F_Titulo_Pagar_Detalhe_Custo = CreateForm<TF_Titulo_Pagar_Detalhe_Custo>();
    F_Titulo_Pagar_Detalhe_Modalidade = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(this);
    F_GerarParcelasContasPagar = CreateForm<TF_GerarParcelasContasPagar>();
    F_Titulo_Pagar_Detalhe_Ocorrencia = CreateForm<TF_Titulo_Pagar_Detalhe_Ocorrencia>();
    F_Titulo_Pagar_Detalhe_Anexos = CreateForm<TF_Titulo_Pagar_Detalhe_Anexos>();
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
    if (MainTable && MainTable->Active()) {
        AplicaEstado();
        RG_Origem->SetItemIndex(IndiceOrigem(MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString()));
    }
    FirstTabField = RG_Origem->isEnabled() ? static_cast<QWidget *>(RG_Origem)
                    : DBEdit13->isEnabled() ? static_cast<QWidget *>(DBEdit13)
                    : DBEdit20->isEnabled() ? static_cast<QWidget *>(DBEdit20)
                                            : static_cast<QWidget *>(DBEdit15);
    TF_DetailGrid2::FormShow();
}

QList<TForm *> TF_Titulo_Pagar_Detalhe::Satelites() const
{
    return {F_Titulo_Pagar_Detalhe_Custo, F_Titulo_Pagar_Detalhe_Modalidade, F_GerarParcelasContasPagar, F_Titulo_Pagar_Detalhe_Ocorrencia,
            F_Titulo_Pagar_Detalhe_Anexos};
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() { FormDestroy(); }

void TF_Titulo_Pagar_Detalhe::FormDestroy()
{
    auto libera = [](auto *&f) {
        delete f;
        f = nullptr;
    };
    libera(F_Titulo_Pagar_Detalhe_Custo);
    libera(F_Titulo_Pagar_Detalhe_Modalidade);
    libera(F_GerarParcelasContasPagar);
    libera(F_Titulo_Pagar_Detalhe_Ocorrencia);
    libera(F_Titulo_Pagar_Detalhe_Anexos);
    TF_DetailGrid2::FormDestroy();
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick(QObject *sender)
{
    TDataSet *ds = MainTable;
    auto para = [](const QString &texto, int tipo, const QString &titulo) {
        MessageBox(texto, titulo, MB_OK | tipo);
        Abort();
    };
    if (ds->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString().trimmed().isEmpty())
        para(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"), MB_ICONERROR, QStringLiteral("Erro"));
    if (ds->FieldByName(QStringLiteral("CODIGO_ESPECIE"))->AsString().trimmed().isEmpty())
        para(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"), MB_ICONERROR, QStringLiteral("Erro"));
    // A title without a currency is not stored: its amounts would have no meaning.
    if (ds->FieldByName(QStringLiteral("CODIGO_INDICE"))->IsNull()) {
        DBEdit4->setFocus();
        para(QStringLiteral("Moeda Inválida"), MB_ICONWARNING, QStringLiteral("Aviso"));
    }
    if (ds->State() != TDataSetState::dsInsert && ds->State() != TDataSetState::dsEdit)
        ds->Edit();
    if (Contexto.utiliza_devolucao == 1) {
        Gravar(MainTable);
        m_gravou = true;
        Close();
        return;
    }
    TF_DetailGrid2::B_GravaClick(sender);
}

void TF_Titulo_Pagar_Detalhe::Gravar(TQuery *tabela)
{
    try {
        if (tabela->State() == TDataSetState::dsInsert || tabela->State() == TDataSetState::dsEdit)
            tabela->Post();
        tabela->ApplyUpdates();
        tabela->CommitUpdates();
        tabela->Edit();
    } catch (...) {
        if (tabela->State() != TDataSetState::dsInsert && tabela->State() != TDataSetState::dsEdit)
            tabela->Edit();
        throw;
    }
}

bool TF_Titulo_Pagar_Detalhe::PrazoMinimoPermite()
{
    TDataSet *ds = MainTable;
    const QVariant chave = ds->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4044*/ NVL(DIAS_MINIMO_VENCIMENTO, 0) AS MINIMO FROM NOVRA_FIN.PARAMETROS "
                                         "WHERE CODIGO_EMPRESA = :EMPRESA"));
    q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(ds->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->Value());
    q->Open();
    const int minimo = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("MINIMO"))->AsInteger();
    const QDate emissao = ds->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
    const QDate vencimento = ds->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date();
    const int dias = q->IsEmpty() || !emissao.isValid() || !vencimento.isValid() ? 0 : int(emissao.daysTo(vencimento));
    const bool pendente = ds->CachedUpdates() && (ds->UpdatesPending() || DataSetModificado(ds));
    if (!pendente || minimo <= 0 || dias >= minimo)
        return true;
    auto conv = NovaConsulta(QStringLiteral("SELECT /*PRG #4044*/ COUNT(*) AS N FROM NOVRA_FIN.ITEM_CONVERSAO_PAGAR WHERE SEQUENCIAL_TITULO_DESTINO = :CHAVE"));
    conv->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
    conv->Open();
    // The row's buffer still holds an unposted change: the post rules will judge the dates.
    const bool bufferAlterado = ds->Modified();
    if (conv->FieldByName(QStringLiteral("N"))->AsInteger() > 0 || bufferAlterado)
        return true;
    MessageBox(QStringLiteral("O prazo de vencimento deve ser maior que ") + QString::number(minimo) + QStringLiteral(" dias!"),
               QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    DBDateEdit2->setFocus();
    return false;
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
    if (Contexto.utiliza_devolucao == 1) {
        if (pendente && !m_gravou && MessageBox(QStringLiteral("Dados alterados. Deseja gravar o registro?"), QStringLiteral("Confirmação"),
                                   MB_YESNO | MB_ICONQUESTION) == IDYES) {
            if (MainTable->State() == TDataSetState::dsInsert || MainTable->State() == TDataSetState::dsEdit)
                MainTable->Post();
            MainTable->ApplyUpdates();
        }
    } else if (!m_gravou) {
        m_gravou = false;
        TF_DetailGrid2::FormCloseQuery(canClose);
        if (!canClose)
            return;
        // Closed with changes that were neither saved nor kept: the user answered No.
        if (pendente && !m_gravou && !NO_Update)
            nao_gravou = true;
    }
    if (AtivaOuDesativa && MainTable && MainTable->Active() && !PrazoMinimoPermite()) {
        canClose = false;
        return;
    }
    m_gravou = false;
    HabilitaTudo();
    if (MainTable && (MainTable->State() == TDataSetState::dsInsert || MainTable->State() == TDataSetState::dsEdit))
        MainTable->Cancel();
}
