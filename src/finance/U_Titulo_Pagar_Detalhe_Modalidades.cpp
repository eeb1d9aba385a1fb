// The "Modalidade Pagamento" page of the payable title editor: the title's modalities with their
// totals, the portfolio value they leave, the proposal of a new row, the checks of a row before
// it is stored (bank rules, PIX, favoured party, total against the net value, slip value,
// accounts and banks) and the page's add, change and delete.
#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "framework/UnidadeTrabalho.h"
#include "module/CheckCPFCGC.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <cmath>

namespace {

// A null dataset counts as not editing, so callers may test one without a check of their own.
// Insert and edit count alike here; code that must tell them apart reads State() itself.
bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }

QString texto(TDataSet *ds, const char *c) { return ds->FieldByName(QString::fromLatin1(c))->AsString(); }
double numero(TDataSet *ds, const char *c) { return ds->FieldByName(QString::fromLatin1(c))->AsFloat(); }

// Shows the message and leaves through Abort(), so it does not come back to the caller. The checks
// below rely on this: the code after a recusa may take the refused condition as ruled out. Called
// from BeforePost, it stops the row from being posted.
[[noreturn]] void recusa(const QString &mensagem, int tipo)
{
    MessageBox(mensagem, tipo == MB_ICONERROR ? QStringLiteral("Erro") : QStringLiteral("Aviso"), MB_OK | tipo);
    Abort();
}

// The columns the modality row stores, the key first.
const QStringList &colunasModalidade()
{
    // The select, the insert and the update are built from this one list, so a column added here
    // reaches all of them and must exist in the table. The text is split at single spaces: each
    // fragment but the last ends in one, and without it two names would fuse into one unknown
    // column.
    static const QStringList c = QStringLiteral(
        "ID_TITULO_PAGAR_MODALIDADE SEQUENCIAL_TITULO_PAGAR VALOR CODIGO_INDICE CODIGO_EMPRESA_LOCAL CODIGO_BANCO_MODALIDADE "
        "MODALIDADE_PAGAMENTO DESCRICAO_MODALIDADE CODIGO_COMPENSACAO FINALIDADE_DOC FINALIDADE_TED COMP_TIPO_SERVICO "
        "INDICATIVO_FORMA_PAGAMENTO TIPO_DOCUMENTO INSTRUCAO HORA_CONSULTA_SALDO CAMPO_LIVRE CODIGO_FILIAL RAZAO_SOCIAL_FAVORECIDO "
        "TIPO_PESSOA_FAVORECIDO CNPJ_CPF_FAVORECIDO CODIGO_BANCO_FORNECEDOR CODIGO_AGENCIA_FORNECEDOR DIGITO_AGENCIA_FORNECEDOR "
        "CONTA_CORRENTE_FORNECEDOR DIGITO_CONTA_FORNECEDOR TIPO_CONTA RAZAO_SOCIAL_PAGADOR TIPO_PESSOA_PAGADOR CNPJ_CPF_PAGADOR "
        "RAZAO_SOCIAL_SACADOR TIPO_PESSOA_SACADOR CNPJ_CPF_SACADOR ID_TIPO_CODBAR CODIGO_BARRA_BOLETO LINHA_DIGITAVEL_BOLETO "
        "DATA_VENCIMENTO_BOLETO DATA_PAGAMENTO_BOLETO VALOR_DOCUMENTO CODIGO_BANCO MOEDA DIGITO_CODIGO_BARRA FATOR_VENCIMENTO CARTEIRA "
        "NOSSO_NUMERO CODIGO_RASTREAMENTO RECONHECIMENTO_DIVIDA CODIGO_MOTIVO_ALEGACAO TIPO_CONTRIBUINTE ID_CONTRIBUINTE NOME_CONTRIBUINTE "
        "CODIGO_RECEITA_TRIBUTO NUMERO_REFERENCIA_TRIBUTO CODIGO_DIVIDA_ATIVA INSCRICAO_ESTADUAL EXERCICIO VALOR_RECEITA_BRUTA_ACUMULADA "
        "VALOR_OUTRAS_ENTIDADES VALOR_HONORARIO ID_PARAMETRO_PAGAMENTO_INSS PAGAMENTO_FGTS ID_FGTS NUMERO_LACRE_CONECT_SOCIAL "
        "DIGITO_LACRE_CONECT_SOCIAL NUMERO_PARCELA_NOTIFICACAO RENAVAM NOVO_RENAVAM PLACA UNIDADE_FEDERATIVA CODIGO_MUNICIPIO TIPO_CHAVE "
        "CHAVE_PIX PIX_QRCODE").split(QLatin1Char(' '));
    return c;
}

// Where the row has none, the favoured's account and key come from the supplier, and then from
// one active account of the supplier's entity; the row's branch and account are numbers, the
// supplier's branch and the entity's account texts, read as numbers.
QString selecaoModalidade()
{
    // The names here and the keys of the map below must stay the same set. A name listed here
    // without an expression in the map would put an empty expression before its alias and break
    // the select.
    static const QStringList comFallback = {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
                                            QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
                                            QStringLiteral("DIGITO_CONTA_FORNECEDOR"), QStringLiteral("TIPO_PESSOA_FAVORECIDO"),
                                            QStringLiteral("TIPO_CHAVE"), QStringLiteral("CHAVE_PIX")};
    // The row's own value wins, then the supplier's, then the entity account's. With no branch on
    // the row or the supplier and an account branch of '0123', the column gives 123. The texts
    // passed to TO_NUMBER must therefore be numeric.
    const QMap<QString, QString> fallback = {
        {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, CCE.CODIGO_BANCO))")},
        {QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("NVL(M.CODIGO_AGENCIA_FORNECEDOR, TO_NUMBER(NVL(F.CODIGO_AGENCIA, CCE.AGENCIA)))")},
        {QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("NVL(M.DIGITO_AGENCIA_FORNECEDOR, NVL(F.DIGITO_AGENCIA, CCE.DIGITO_AGENCIA))")},
        {QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("NVL(M.CONTA_CORRENTE_FORNECEDOR, NVL(F.CONTA_CORRENTE_FORNECEDOR, TO_NUMBER(CCE.CONTA)))")},
        {QStringLiteral("DIGITO_CONTA_FORNECEDOR"), QStringLiteral("NVL(M.DIGITO_CONTA_FORNECEDOR, NVL(F.DIGITO_CONTA_CORRENTE, CCE.DIGITO_CONTA))")},
        {QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("NVL(M.TIPO_PESSOA_FAVORECIDO, F.TIPO_PESSOA)")},
        {QStringLiteral("TIPO_CHAVE"), QStringLiteral("NVL(M.TIPO_CHAVE, F.TIPO_CHAVE)")},
        {QStringLiteral("CHAVE_PIX"), QStringLiteral("NVL(M.CHAVE_PIX, F.CHAVE_PIX)")},
    };
    QStringList colunas;
    // Each fallback expression is given the plain column name as its alias, so that fields, update
    // parameters and grid columns find it as if it came straight from the table. As the update
    // writes the whole list, a value filled in by the fallback can be stored with the row.
    for (const QString &c : colunasModalidade())
        colunas << (comFallback.contains(c) ? fallback.value(c) + QLatin1Char(' ') + c : QStringLiteral("M.") + c);
    // The three VALOR_TOTAL sums depend on the title alone, so each row repeats the same figures
    // and reading the current row is enough. MIN picks a single account id, which keeps the join
    // from multiplying modality rows. The join for BANCO_CREDITO repeats the NVL chain of
    // CODIGO_BANCO_FORNECEDOR; change both together, or the name shown will belong to another bank
    // than the code.
    return QStringLiteral("SELECT /*PRG #4044*/ ") + colunas.join(QStringLiteral(",\n       ")) + QStringLiteral(
        ",\n       BC.NOME BANCO_CREDITO, BM.NOME BANCO_MODALIDADE, BM.LEIAUTE_PAGFOR,\n"
        "       P.CODIGO CODIGO_PARAMETRO_PAG_INSS, SUBSTR(P.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS,\n"
        "       (SELECT NVL(SUM(L.VALOR), 0) FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE L\n"
        "         WHERE L.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR) VALOR_TOTAL_LANCADO,\n"
        "       (SELECT NVL(SUM(L.VALOR), 0) FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE L\n"
        "         WHERE L.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR AND EXISTS (SELECT 1 FROM NOVRA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
        "           WHERE I.ID_TITULO_PAGAR_MODALIDADE = L.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'O')) VALOR_TOTAL_LIQUIDADO,\n"
        "       (SELECT NVL(SUM(L.VALOR), 0) FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE L\n"
        "         WHERE L.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR AND EXISTS (SELECT 1 FROM NOVRA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
        "           WHERE I.ID_TITULO_PAGAR_MODALIDADE = L.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'R')) VALOR_TOTAL_REJEITADO,\n"
        "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1, SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,\n"
        "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3, SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4\n"
        "  FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE M\n"
        "  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\n"
        "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN NOVRA_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE =\n"
        "       (SELECT MIN(X.ID_CONTA_CORRENTE_ENTIDADE) FROM NOVRA_FIN.CONTA_CORRENTE_ENTIDADE X WHERE X.ID_ENTIDADE = F.ID_ENTIDADE AND X.ATIVA = 1)\n"
        "  LEFT JOIN NOVRA_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE\n"
        "  LEFT JOIN NOVRA_FIN.BANCO BC ON BC.CODIGO_BANCO = NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, CCE.CODIGO_BANCO))\n"
        "  LEFT JOIN NOVRA_RH.PARAMETRO_PAGAMENTO_INSS P ON P.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS\n"
        " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
        " ORDER BY M.ID_TITULO_PAGAR_MODALIDADE");
}

bool contemCodigo(std::initializer_list<int> codigos, int codigo) { return std::find(codigos.begin(), codigos.end(), codigo) != codigos.end(); }

// The PIX fields of forms 45 and 47; Bradesco also needs the account type.
void regrasPix(TDataSet *ds, bool bradesco)
{
    // The form is compared as a number; an empty or non-numeric text gives 0 and so passes without
    // PIX rules.
    const int forma = texto(ds, "MODALIDADE_PAGAMENTO").toInt();
    if (forma != 45 && forma != 47)
        return;
    const QString tipoChave = texto(ds, "TIPO_CHAVE");
    const QString chave = texto(ds, "CHAVE_PIX");
    // Brings the account type to two characters: "1" becomes "01" and "2" becomes "02".
    // ModalidadeAfterInsert proposes the one-character form, so a new row usually needs this.
    // Other values stay as they are, and running it again on "01" changes nothing.
    auto ajustaConta = [ds] {
        TField *conta = ds->FieldByName(QStringLiteral("TIPO_CONTA"));
        if (conta->AsString() == QLatin1String("1") || conta->AsString() == QLatin1String("2"))
            conta->SetAsString(QLatin1Char('0') + conta->AsString());
    };
    const QString sufixo = QStringLiteral("\r\nFavor Verificar!");
    if (forma == 45) {
        // A key type without a key gets its own message, so this test has to come before the
        // general one for missing fields, which would also catch it.
        if (!tipoChave.isEmpty() && chave.isEmpty())
            recusa(QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."), MB_ICONWARNING);
        // The format tests look at the key type's code: "02" must contain an @, and "03" must have
        // 11 or 14 characters once trimmed, so a key of 12 is refused. Other types are only tested
        // for being filled in.
        if (tipoChave == QLatin1String("02") && !chave.contains(QLatin1Char('@')))
            recusa(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."), MB_ICONERROR);
        if (tipoChave == QLatin1String("03") && chave.trimmed().size() != 11 && chave.trimmed().size() != 14)
            recusa(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."), MB_ICONERROR);
        ajustaConta();
        // The account type is demanded for Bradesco alone, and the message names it only in that
        // case. Keep the condition and the two texts in step.
        const bool falta = tipoChave.isEmpty() || chave.isEmpty() || texto(ds, "FINALIDADE_DOC").isEmpty() ||
                           (bradesco && texto(ds, "TIPO_CONTA").isEmpty());
        if (falta)
            recusa(bradesco ? QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 45.") + sufixo
                            : QStringLiteral("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade 45.") + sufixo,
                   MB_ICONWARNING);
    } else {
        ajustaConta();
        // Form 47 is paid by the QR code, so the key and its type are neither demanded nor checked
        // here.
        const bool falta = texto(ds, "PIX_QRCODE").isEmpty() || texto(ds, "FINALIDADE_DOC").isEmpty() ||
                           (bradesco && texto(ds, "TIPO_CONTA").isEmpty());
        if (falta)
            recusa(bradesco ? QStringLiteral("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 47.") + sufixo
                            : QStringLiteral("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.") + sufixo,
                   MB_ICONWARNING);
    }
}

// Amounts are compared as text with two decimals, so differences below a cent in the binary value
// do not count: 150 and 150.0000001 both give "150.00".
QString duasCasas(double v) { return QString::number(v, 'f', 2); }

}  // namespace

// Scales to cents, rounds and scales back. With the default rounding mode 0.125 becomes 0.12 and
// 0.375 becomes 0.38. ValidaModalidade puts both sides of its total check through it.
double TF_Titulo_Pagar_Detalhe::ArredondaDecimais(double valor)
{
    // A half cent goes to the even cent.
    return std::nearbyint(valor * 100) / 100;
}

// Builds the queries, the update statements and the controls of the page and ties them together.
// It must run before AbreModalidade and the button handlers, which use these objects without
// testing them for null.
void TF_Titulo_Pagar_Detalhe::MontaModalidade()
{
    Q_Titulo_Modalidade = NovaQuery(this, QStringLiteral("Q_Titulo_Modalidade"), selecaoModalidade());
    auto *upd = new TUpdateSQL(this);
    QStringList nomes, valores, atribuicoes;
    for (const QString &c : colunasModalidade()) {
        nomes << c;
        valores << QLatin1Char(':') + c;
        // The key is left out of the SET part; it is given once, in ModalidadeAfterInsert, and an
        // update only uses it to find the row.
        if (c != QLatin1String("ID_TITULO_PAGAR_MODALIDADE"))
            atribuicoes << c + QStringLiteral(" = :") + c;
    }
    upd->InsertSQL.SetText(QStringLiteral("INSERT /*PRG #4044*/ INTO NOVRA_FIN.TITULO_PAGAR_MODALIDADE (") + nomes.join(QStringLiteral(", ")) +
                           QStringLiteral(")\nVALUES (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
    // The OLD_ prefix binds the value the field had before the edit, so the statement finds the
    // stored row by the key it was read with.
    upd->ModifySQL.SetText(QStringLiteral("UPDATE /*PRG #4044*/ NOVRA_FIN.TITULO_PAGAR_MODALIDADE SET ") + atribuicoes.join(QStringLiteral(", ")) +
                           QStringLiteral("\n WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE"));
    upd->DeleteSQL.SetText(QStringLiteral("DELETE /*PRG #4044*/ FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE"));
    // The select joins several tables, so the changes are written through the statements above
    // instead of being derived from the query. With cached updates a post alone stays in the
    // dataset until the updates are applied.
    Q_Titulo_Modalidade->SetCachedUpdates(true);
    Q_Titulo_Modalidade->SetUpdateObject(upd);
    // Opening the rows recalculates the title's portfolio value, inserting fills in the proposal,
    // and BeforePost runs the checks. Any code that opens, inserts into or posts this query sets
    // these off, whichever button it comes from.
    Q_Titulo_Modalidade->AfterOpen = [this](TDataSet *) { ModalidadeAfterOpen(); };
    Q_Titulo_Modalidade->AfterInsert = [this](TDataSet *ds) { ModalidadeAfterInsert(ds); };
    Q_Titulo_Modalidade->BeforePost = [this](TDataSet *ds) { ValidaModalidade(ds); };
    // M only decides whether there is a row at all: it is not joined to X, so a title with three
    // modalities gives three equal rows and a title with none gives an empty result. Readers
    // therefore test IsEmpty and take 0. VALOR_TOTAL already leaves out rejected modalities; those
    // with a payment are still in it and are also given apart in VALOR_MODALIDADE_BAIXADA.
    Q_Total_Modalidade = NovaQuery(this, QStringLiteral("Q_Total_Modalidade"), QStringLiteral(
        "SELECT /*PRG #4044*/ X.LANCADO - X.REJEITADO VALOR_TOTAL, X.BAIXADO VALOR_MODALIDADE_BAIXADA\n"
        "  FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE M,\n"
        "       (SELECT NVL(SUM(L.VALOR), 0) LANCADO,\n"
        "               NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM NOVRA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
        "                                          WHERE I.ID_TITULO_PAGAR_MODALIDADE = L.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'R')\n"
        "                        THEN L.VALOR ELSE 0 END), 0) REJEITADO,\n"
        "               NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM NOVRA_FIN.PAGAMENTO_TITULO PT\n"
        "                                          WHERE PT.ID_TITULO_PAGAR_MODALIDADE = L.ID_TITULO_PAGAR_MODALIDADE)\n"
        "                        THEN L.VALOR ELSE 0 END), 0) BAIXADO\n"
        "          FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE L WHERE L.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR) X\n"
        " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"));
    DS_Titulo_Modalidade = new TDataSource(this);
    DS_Titulo_Modalidade->SetDataSet(Q_Titulo_Modalidade);

    auto *g = new QGridLayout(TabSheet4);
    g->addWidget(new TLabel(TabSheet4, QStringLiteral("Valor Carteira")), 0, 0);
    lblValorCarteira = new TLabel(TabSheet4);
    lblValorCarteira->setObjectName(QStringLiteral("lblValorCarteira"));
    g->addWidget(lblValorCarteira, 0, 1);
    SpeedButton1 = new TSpeedButton(TabSheet4, QStringLiteral("Ad&iciona"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2 = new TSpeedButton(TabSheet4, QStringLiteral("&Modifica"));
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton3 = new TSpeedButton(TabSheet4, QStringLiteral("Excl&ui"));
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    g->addWidget(SpeedButton1, 1, 0);
    g->addWidget(SpeedButton2, 1, 1);
    g->addWidget(SpeedButton3, 1, 2);
    GridModalidade = new TDBGrid(TabSheet4);
    GridModalidade->setObjectName(QStringLiteral("GridModalidade"));
    GridModalidade->SetDataSource(DS_Titulo_Modalidade);
    // Rows are not typed into the grid; they change through the modality form that the handlers
    // below open.
    GridModalidade->SetReadOnly(true);
    GridModalidade->AddColumn(QStringLiteral("CODIGO_BANCO_MODALIDADE"), QStringLiteral("Banco"), 50);
    GridModalidade->AddColumn(QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("Modalidade"), 70);
    GridModalidade->AddColumn(QStringLiteral("DESCRICAO_MODALIDADE"), QStringLiteral("Descrição"), 200);
    GridModalidade->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    GridModalidade->AddColumn(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("Banco Fornecedor"), 90);
    GridModalidade->AddColumn(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("Agencia Fornecedor"), 90);
    GridModalidade->AddColumn(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("Dígito"), 40);
    GridModalidade->AddColumn(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("CC Fornecedor"), 90);
    GridModalidade->AddColumn(QStringLiteral("DIGITO_CONTA_FORNECEDOR"), QStringLiteral("Dígito"), 40);
    g->addWidget(GridModalidade, 2, 0, 1, 4);
    auto *menu = new TPopupMenu(this);
    TMenuItem *itens[] = {menu->Add(QStringLiteral("Ad&iciona"), QStringLiteral("Ins")), menu->Add(QStringLiteral("&Modifica"), QStringLiteral("Enter")),
                          menu->Add(QStringLiteral("Excl&ui"), QStringLiteral("Ctrl+Del"))};
    itens[0]->setObjectName(QStringLiteral("AdicionaModalidade1"));
    itens[1]->setObjectName(QStringLiteral("ModificaModalidade1"));
    itens[2]->setObjectName(QStringLiteral("ExcluiModalidade1"));
    // The menu calls the same handlers as the buttons and does not look at a button's state, which
    // is why SpeedButton1Click and SpeedButton3Click test isEnabled themselves.
    itens[0]->OnClick = [this](QObject *) { SpeedButton1Click(); };
    itens[1]->OnClick = [this](QObject *) { SpeedButton2Click(); };
    itens[2]->OnClick = [this](QObject *) { SpeedButton3Click(); };
    menu->ControlsOnly = true;
    menu->AttachTo(GridModalidade);
    SpeedButton1->OnClick = [this](QObject *) { SpeedButton1Click(); };
    SpeedButton2->OnClick = [this](QObject *) { SpeedButton2Click(); };
    SpeedButton3->OnClick = [this](QObject *) { SpeedButton3Click(); };
    // SpeedButton2Click does not test its button, so the double click does it here.
    GridModalidade->OnDblClick = [this](QObject *) {
        if (SpeedButton2->isEnabled())
            SpeedButton2Click();
    };
}

// Rereads the modalities of the title in the editor. Open fires ModalidadeAfterOpen, so this call
// can also change and save the title; callers must expect its state to differ afterwards.
void TF_Titulo_Pagar_Detalhe::AbreModalidade()
{
    Q_Titulo_Modalidade->Close();
    Q_Titulo_Modalidade->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_Titulo_Modalidade->Open();
    // The totals come last because ModalidadeAfterOpen may just have saved the title.
    AbreTotalModalidade();
}

void TF_Titulo_Pagar_Detalhe::AbreTotalModalidade()
{
    // When the list form exists its current title is used, otherwise the editor's own.
    // ModalidadeAfterInsert and ValidaModalidade choose in the same way, so the totals and the
    // title values they compare belong to the same record.
    TQuery *titulo = F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : MainTable;
    Q_Total_Modalidade->Close();
    Q_Total_Modalidade->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(titulo->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_Total_Modalidade->Open();
}

// Works out what the title still has free for modalities, sets the controls by it and carries the
// figure into VALOR_CARTEIRA, either in the title being edited or by a direct update.
void TF_Titulo_Pagar_Detalhe::ModalidadeAfterOpen()
{
    TDataSet *m = Q_Titulo_Modalidade;
    for (const char *c : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO", "VALOR_OUTRAS_ENTIDADES"})
        m->FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral("##,###,##0.00");
    // The display formats above need only the modality query; everything from here on reads the
    // title and is skipped while it is not open.
    TQuery *t = MainTable;
    if (!t || !t->Active())
        return;
    const double u = CalculaValorAtualizado().toDouble();
    const double p = TotalPagoTitulo();
    AbreHistoricoPagamento();
    const bool semLinhas = m->IsEmpty();
    // Rejected modalities free their value again. With 1000 updated, 200 paid, 700 entered and 100
    // of that rejected, 600 counts as entered and resto is 1000 - 200 - 600 = 200.
    const double lancado = semLinhas ? 0 : numero(m, "VALOR_TOTAL_LANCADO") - numero(m, "VALOR_TOTAL_REJEITADO");
    const double resto = (u - p) - lancado;
    // With nothing left no modality can be added. When something is left the button is enabled
    // only if v_nota_entrada_fechado is not set; otherwise it keeps the state it had.
    if (resto <= 0)
        SpeedButton1->setEnabled(false);
    else if (!v_nota_entrada_fechado)
        SpeedButton1->setEnabled(true);
    // The favoured party can be changed only while the title has no modality.
    edtFavorecido->setEnabled(semLinhas);
    btnFavorecido->setEnabled(semLinhas);
    lblValorCarteira->SetCaption(FormatFloat(QStringLiteral("##,###,##0.00"), t->FieldByName(QStringLiteral("VALOR_CARTEIRA"))->AsFloat()));
    // A title with a DATA_BAIXA keeps its stored portfolio value, which the label already shows.
    if (!t->FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull())
        return;
    // With rows present and nothing open the stored value stays too. Without rows the code goes
    // on, and the value becomes 0 through the max below.
    if (!semLinhas && u - p <= 0)
        return;
    // Never negative: if the modalities exceed the open value by 50, the portfolio value is 0 and
    // not -50.
    const double carteira = std::max(0.0, semLinhas ? u - p : resto);
    if (!editando(t) || NO_Update) {
        // A title shown read-only (without the right to change it, or by an opener that does
        // not edit it) stores its portfolio value alone: the rest of the row, and whatever was
        // typed into the opening, is never saved from here.
        lblValorCarteira->SetCaption(FormatFloat(QStringLiteral("##,###,##0.00"), carteira));
        UnidadeTrabalho unidade(t->database(), QStringLiteral("valor_carteira_titulo_pagar"));
        auto q = NovaConsulta(QStringLiteral("UPDATE /*PRG #4044*/ NOVRA_FIN.TITULO_PAGAR SET VALOR_CARTEIRA = :CARTEIRA WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
        q->ParamByName(QStringLiteral("CARTEIRA"))->SetAsFloat(carteira);
        q->ParamByName(QStringLiteral("CHAVE"))->SetValue(t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
        q->ExecSQL();
        // Reached only when ExecSQL did not throw, so a failed update is not confirmed.
        unidade.confirma();
        return;
    }
    // The field can be set here because the title is known to be in edit or insert. The net value
    // is recalculated straight after, so that the save below stores both together.
    t->FieldByName(QStringLiteral("VALOR_CARTEIRA"))->SetAsFloat(carteira);
    Calcula_Valor_Liquido();
    lblValorCarteira->SetCaption(FormatFloat(QStringLiteral("##,###,##0.00"), carteira));
    // A title still being inserted keeps the new value in its record only; opening the page must
    // not store a title the user has not saved yet.
    if (t->State() != TDataSetState::dsEdit)
        return;
    // The flag is up only while the title is saved from here with no modalities. It has to come
    // down on both ways out, hence the catch that clears it and throws on.
    if (semLinhas && F_Titulo_Pagar)
        F_Titulo_Pagar->v_atualiza_modalidade = true;
    try {
        // The qualified call runs the base class's Grava itself, not an override of it. The button
        // handlers below call Grava unqualified.
        if (Contexto.utiliza_devolucao == 1)
            Gravar(t);
        else
            TF_DetailGrid2::Grava();
    } catch (...) {
        if (F_Titulo_Pagar)
            F_Titulo_Pagar->v_atualiza_modalidade = false;
        throw;
    }
    if (semLinhas && F_Titulo_Pagar)
        F_Titulo_Pagar->v_atualiza_modalidade = false;
    // Saving may take the title out of edit; it is put back so that the user can go on typing.
    if (!editando(t))
        t->Edit();
}

void TF_Titulo_Pagar_Detalhe::ModalidadeAfterInsert(TDataSet *ds)
{
    TQuery *titulo = F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : MainTable;
    // The key is drawn at insert, so the row already has it while the modality form is open and
    // the INSERT statement can store it like any other column.
    ds->FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_TITULO_PAGAR_MODALIDADE")));
    ds->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(titulo->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    // The code and its description are two stored columns and must be proposed as a pair.
    ds->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->SetAsString(QStringLiteral("01"));
    ds->FieldByName(QStringLiteral("DESCRICAO_MODALIDADE"))->SetAsString(QStringLiteral("Crédito Conta Corrente"));
    for (const char *c : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"})
        ds->FieldByName(QString::fromLatin1(c))->SetAsFloat(0);
    ds->FieldByName(QStringLiteral("CODIGO_INDICE"))->SetAsFloat(1);
    // Reread now, because other modalities may have been stored, changed or deleted since the
    // totals were last opened, and the proposed value depends on them.
    AbreTotalModalidade();
    const double total = Q_Total_Modalidade->IsEmpty() ? 0 : numero(Q_Total_Modalidade, "VALOR_TOTAL");
    const double baixado = Q_Total_Modalidade->IsEmpty() ? 0 : numero(Q_Total_Modalidade, "VALOR_MODALIDADE_BAIXADA");
    // Proposes what the counted modalities leave of the updated value. With 1000 updated,
    // VALOR_TOTAL 600 and 200 of it with a payment, the new row starts at 1000 - (600 - 200) =
    // 600. The user may change it; ValidaModalidade checks the final figure against the net value.
    ds->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(numero(titulo, "VALOR_ATUALIZADO") - (total - baixado));
    const QString tipoConta = BuscaValor(QStringLiteral("NOVRA_MAT.FORNECEDOR"), QStringLiteral("tipo_conta"), QStringLiteral("codigo_fornecedor"),
                                         QString(), titulo->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value())
                                  .toString();
    // Only a supplier type of exactly "2" is carried over; no value or any other gives "1".
    // regrasPix later widens these codes to two characters for PIX.
    ds->FieldByName(QStringLiteral("TIPO_CONTA"))->SetAsString(tipoConta == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1"));
}

// Runs only when the configuration validar_cnpj_cpf is 1. A row without name and document passes,
// since it names no favoured party, but a name without a document is refused.
void TF_Titulo_Pagar_Detalhe::ValidaDocumentoFavorecido(TDataSet *ds)
{
    if (ValorConfiguracao(QStringLiteral("validar_cnpj_cpf")).toInt() != 1)
        return;
    const QString documento = texto(ds, "CNPJ_CPF_FAVORECIDO").trimmed();
    if (texto(ds, "RAZAO_SOCIAL_FAVORECIDO").trimmed().isEmpty() && documento.isEmpty())
        return;
    // Any person type other than "J", an empty one included, is checked as a CPF.
    if (texto(ds, "TIPO_PESSOA_FAVORECIDO") != QLatin1String("J")) {
        if (documento.isEmpty() || !TCheckCPF().Check(documento))
            recusa(QStringLiteral("CPF do Favorecido inválido !"), MB_ICONERROR);
    } else if (documento.isEmpty() || !TCheckCGC().Check(documento)) {
        recusa(QStringLiteral("CNPJ do Favorecido inválido !"), MB_ICONERROR);
    }
}

// The BeforePost handler of the modality rows: each refusal leaves by recusa, so the row stays
// unposted and later steps do not run. Besides checking, it also fills in or clears fields, so the
// order of the blocks matters.
void TF_Titulo_Pagar_Detalhe::ValidaModalidade(TDataSet *ds)
{
    TQuery *titulo = F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : MainTable;
    const int banco = ds->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger();
    const QString forma = texto(ds, "MODALIDADE_PAGAMENTO");
    const int n = forma.toInt();
    const int bancoFornecedor = ds->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->AsInteger();
    // Bank rules, favoured party and PIX.
    switch (banco) {
    case 237:
        regrasPix(ds, true);
        ValidaDocumentoFavorecido(ds);
        break;
    case 399:
        // Only purpose 22 skips the document check; the text is read as a number, so "022" would
        // count as well.
        if (texto(ds, "FINALIDADE_DOC").toInt() != 22)
            ValidaDocumentoFavorecido(ds);
        break;
    case 1:
        // The lists in this and the following cases hold the forms that need no check of the
        // favoured party's document. The form is compared as a number, so "05" matches 5, and a
        // text that is no number gives 0 and is checked.
        if (!contemCodigo({11, 16, 17, 18, 21, 22, 23, 24}, n))
            ValidaDocumentoFavorecido(ds);
        break;
    case 275:
        if (!contemCodigo({16, 17, 18, 22, 23, 24, 25, 26, 27}, n))
            ValidaDocumentoFavorecido(ds);
        break;
    case 409:
        if (!contemCodigo({5, 6, 7}, n))
            ValidaDocumentoFavorecido(ds);
        break;
    case 341:
        if (!contemCodigo({16, 17, 18, 19, 22, 25, 27, 28}, n))
            ValidaDocumentoFavorecido(ds);
        regrasPix(ds, false);
        break;
    default:
        break;
    }
    if (F_Titulo_Pagar_Detalhe_Modalidade)
        F_Titulo_Pagar_Detalhe_Modalidade->SetaValorCampoBoleto(true);
    // The modalities still counted may not pass the title's net value.
    AbreTotalModalidade();
    // Rejected modalities and those that already have a payment are out of this sum.
    const double contados = Q_Total_Modalidade->IsEmpty() ? 0
                                                         : numero(Q_Total_Modalidade, "VALOR_TOTAL") - numero(Q_Total_Modalidade, "VALOR_MODALIDADE_BAIXADA");
    TField *valor = ds->FieldByName(QStringLiteral("VALOR"));
    // An edited row is already in the stored total with its old value, so that is taken out before
    // the new one goes in: 500 counted, 200 before and 300 now make 600. An inserted row is not
    // stored yet and is simply added.
    const double novo = ds->State() == TDataSetState::dsEdit ? contados - valor->OldValue().toDouble() + valor->AsFloat() : contados + valor->AsFloat();
    // Both sides are rounded to cents first, otherwise a sum such as 0.1 + 0.2, slightly above 0.3
    // in binary, would be refused against a net value of 0.3. An equal total is allowed.
    if (ArredondaDecimais(numero(titulo, "VALOR_LIQUIDO")) < ArredondaDecimais(novo)) {
        // The row can be posted without the modality form, and the form may hide or disable the
        // control, so focus moves only where it can be taken. The refusal follows in either case.
        if (F_Titulo_Pagar_Detalhe_Modalidade)
            if (auto *e = F_Titulo_Pagar_Detalhe_Modalidade->Controle(QStringLiteral("DBEdit1")); e && e->isVisible() && e->isEnabled())
                e->setFocus();
        recusa(QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"), MB_ICONWARNING);
    }
    // The slip's own value must be one of the title's values.
    const double documento = numero(ds, "VALOR_DOCUMENTO");
    // A row without a slip value has nothing to compare, and supplier bank 33 is left out of this
    // check.
    if (bancoFornecedor != 33 && documento > 0) {
        // A title query without the column gives an empty text, which no amount matches, so a
        // missing field can neither let a slip pass nor break the check.
        auto campo = [titulo](const char *c) {
            TField *f = titulo->FindField(QString::fromLatin1(c));
            return f ? duasCasas(f->AsFloat()) : QString();
        };
        const QString slip = duasCasas(documento);
        // One match is enough: a slip of 150.00 passes on a title of 200.00 whose VALOR_ABERTO is
        // 150.00.
        if (slip != campo("VALOR") && slip != campo("VALOR_ABERTO") && slip != campo("VALOR_ATUALIZADO")) {
            if (F_Titulo_Pagar_Detalhe_Modalidade)
                if (auto *c = F_Titulo_Pagar_Detalhe_Modalidade->Controle(QStringLiteral("DBComboBox1")); c && c->isVisible() && c->isEnabled())
                    c->setFocus();
            recusa(QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!"),
                   MB_ICONWARNING);
        }
    }
    // Bradesco slips of another bank carry the check digits of branch and account.
    if (bancoFornecedor == 237 && forma == QLatin1String("31")) {
        const QString conta = texto(ds, "CONTA_CORRENTE_FORNECEDOR");
        // The account must be digits without separators, as its length is tested and its check
        // digit calculated from this very text.
        if (conta.contains(QLatin1Char('.')) || conta.contains(QLatin1Char('-')))
            recusa(QStringLiteral("Atenção! A Conta Corrente informada(") + conta +
                       QStringLiteral(") possui caracteres especiais. Verifique o cadastro de Entidades!"),
                   MB_ICONWARNING);
        const QString agencia = texto(ds, "CODIGO_AGENCIA_FORNECEDOR");
        // The check digit is defined for at most 7 digits; a longer number has none.
        for (const QString &numeroConta : {agencia, conta})
            if (numeroConta.size() > 7)
                recusa(QStringLiteral("Atenção! A Agência/Conta Corrente informada(") + numeroConta +
                           QStringLiteral(") possui mais de 7 dígitos. Verifique o cadastro de Entidades!"),
                       MB_ICONWARNING);
        // The calculated digits replace whatever the row held, whether typed or taken from the
        // supplier. The length test above must stay in front of these calls.
        ds->FieldByName(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"))->SetAsString(DigitoAgenciaConta(agencia));
        ds->FieldByName(QStringLiteral("DIGITO_CONTA_FORNECEDOR"))->SetAsString(DigitoAgenciaConta(conta));
    }
    if (ds->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->IsNull())
        recusa(QStringLiteral("É necessário informar o Banco! "), MB_ICONERROR);
    if (banco == 399) {
        // Forms are compared here as two-character texts. For bank 399, form 01 with a supplier
        // account at bank 237 is refused, while form 03 is refused when the supplier's bank is
        // also 399.
        if (QStringList{"01", "02", "05", "07", "34", "30"}.contains(forma) && bancoFornecedor != banco)
            recusa(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"), MB_ICONWARNING);
        if ((forma == QLatin1String("03") || forma == QLatin1String("31")) && bancoFornecedor == banco)
            recusa(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"), MB_ICONWARNING);
    } else if (banco == 409 && QStringList{"02", "03", "04"}.contains(forma) && bancoFornecedor != 409) {
        recusa(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."), MB_ICONWARNING);
    }
    // Per-bank completion.
    auto exigeBarras = [ds] {
        if (texto(ds, "CODIGO_BARRA_BOLETO").isEmpty())
            recusa(QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."), MB_ICONERROR);
        // A date field read as a number gives 0 for the zero date, so 0 counts as not filled in,
        // just like null.
        auto semData = [ds](const char *c) {
            TField *f = ds->FieldByName(QString::fromLatin1(c));
            return f->IsNull() || f->AsFloat() == 0;
        };
        if (semData("DATA_VENCIMENTO_BOLETO"))
            recusa(QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."), MB_ICONERROR);
        if (semData("DATA_PAGAMENTO_BOLETO"))
            recusa(QStringLiteral("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."), MB_ICONERROR);
    };
    // The layout is known only through the modality form. Without the form it is empty, and the
    // CNAB 240 steps for bank 237 are skipped, while those for 756 do not depend on it.
    const QString leiaute = F_Titulo_Pagar_Detalhe_Modalidade ? F_Titulo_Pagar_Detalhe_Modalidade->leiaute_pagfor : QString();
    if (banco == 33) {
        // Only forms 11, 30 and 31 keep their bar code at bank 33; a code left from an earlier
        // choice of form is removed before the row is stored.
        if (forma != QLatin1String("11") && forma != QLatin1String("30") && forma != QLatin1String("31"))
            ds->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"))->Clear();
    } else if ((banco == 237 && leiaute == QLatin1String("CNAB 240")) || banco == 756) {
        // Bank 756 has no case in the switch above, so its document check is made here.
        if (banco == 756)
            ValidaDocumentoFavorecido(ds);
        if (texto(ds, "CODIGO_BANCO").isEmpty())
            ds->FieldByName(QStringLiteral("CODIGO_BANCO"))->SetAsString(QString::number(banco));
        if (forma == QLatin1String("11"))
            exigeBarras();
        // Outside form 16 the reference number and the INSS parameter do not apply. The
        // parameter's code and description are only joined in for display, but are cleared with
        // the stored id so that the row does not go on showing a parameter it no longer has.
        if (banco == 756 && forma != QLatin1String("16"))
            for (const char *c : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
                ds->FieldByName(QString::fromLatin1(c))->Clear();
    }
}

// Adds a modality. The title is saved first, then the row is filled in through the form, and the
// list is reread so that the portfolio value and the buttons follow the new total.
void TF_Titulo_Pagar_Detalhe::SpeedButton1Click()
{
    TQuery *t = MainTable;
    if (SpeedButton1->isEnabled() && editando(t)) {
        TQuery *linhas = Q_Titulo_Modalidade;
        if (Contexto.utiliza_devolucao == 1) {
            // The save comes before Insert because the insert handler copies the title's key and
            // works out the proposed value from what is stored.
            Gravar(t);
            linhas->Insert();
            F_Titulo_Pagar_Detalhe_Modalidade->ShowModal();
        } else {
            Grava();
            // Grava can leave the title out of edit, and the reread after the form takes the
            // editing path in ModalidadeAfterOpen only if the title is being edited.
            if (!editando(t))
                t->Edit();
            F_Titulo_Pagar_Detalhe_Modalidade->NovoRegistro(linhas);
        }
        AbreModalidade();
    }
    // Also reached when nothing was added, so the title returns to edit in that case too, unless
    // v_nota_entrada_fechado is set.
    if (!v_nota_entrada_fechado && !editando(t))
        t->Edit();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click()
{
    TQuery *t = MainTable;
    TQuery *linhas = Q_Titulo_Modalidade;
    if (linhas->IsEmpty())
        return;
    // A title still being inserted is stored before its modality is changed; one already in edit
    // is not saved at this point.
    if (t->State() == TDataSetState::dsInsert) {
        if (Contexto.utiliza_devolucao == 1)
            Gravar(t);
        else
            Grava();
        if (!editando(t))
            t->Edit();
    }
    if (Contexto.utiliza_devolucao == 1) {
        // Edit is called only when the row is not already being edited or inserted, so an
        // insertion in progress is not disturbed.
        if (!editando(linhas))
            linhas->Edit();
        F_Titulo_Pagar_Detalhe_Modalidade->ShowModal();
    } else {
        F_Titulo_Pagar_Detalhe_Modalidade->AlteraRegistro(linhas);
    }
    AbreModalidade();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click()
{
    TQuery *linhas = Q_Titulo_Modalidade;
    if (!SpeedButton3->isEnabled() || linhas->IsEmpty())
        return;
    // Here the row is deleted directly in the dataset, whose updates are cached, and only the
    // totals are reread, not the list.
    if (Contexto.utiliza_devolucao == 1) {
        linhas->Delete();
        AbreTotalModalidade();
        return;
    }
    // The base delete takes the rows as its main table; the editor's stays the title.
    TQuery *titulo = MainTable;
    // MainTable must point to the title again on both ways out. If it stayed on the modality rows
    // after a failed delete, AbreModalidade and the other handlers would treat those rows as the
    // title.
    try {
        ExcluiRegistro(linhas);
    } catch (...) {
        MainTable = titulo;
        throw;
    }
    MainTable = titulo;
    // Must follow the restored MainTable, since it takes the title's key from there; rereading
    // also gives the deleted value back to the portfolio.
    AbreModalidade();
}
