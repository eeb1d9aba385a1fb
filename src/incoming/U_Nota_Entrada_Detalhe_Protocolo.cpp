// "Protocolo" of the incoming-invoice detail: the payment protocol of the note's payable titles
// (advances left out), one block per title with the supplier, the note, the payee's bank and the
// signatures of reception, conference and authorisation, two blocks to an A4 page.
#include "framework/U_Preview.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "print/Report.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

using namespace nota_entrada;

namespace {

// Puts a label on the band, with position and width in millimetres from the band's corner. The
// label is returned so that the caller can change its font, height or alignment.
TReportLabel *rotulo(TReportBand *b, const QString &texto, double left, double top, double width, bool negrito = true)
{
    auto *l = new TReportLabel(b, texto);
    l->Left = left, l->Top = top, l->Width = width, l->Height = 4.5;
    l->Font.setBold(negrito);
    return l;
}

// Puts a field of the report's dataset on the band. The parameter campo hides the function of the
// same name from nota_entrada, so that function cannot be called in here. An empty formato sets no
// display format.
TReportDBText *texto(TReportBand *b, const char *campo, double left, double top, double width, const QString &formato = QString())
{
    auto *t = new TReportDBText(b, QString::fromLatin1(campo));
    t->setObjectName(QStringLiteral("ppDB") + QString::fromLatin1(campo));
    t->Left = left, t->Top = top, t->Width = width, t->Height = 4.5;
    t->DisplayFormat = formato;
    return t;
}

}  // namespace

// Prepares the query and the two ways to start the print; nothing is read until the click. A title
// that points at note 10 but has a due-date link to note 20 prints with note 20 alone. The payee
// is the favoured supplier if there is one, else the title's own. BANCO_FAV is null when the
// payee's bank code is null or 0, which later hides the bank row.
void TF_Nota_Entrada_Detalhe_Novo::montaProtocolo()
{
    // The titles pointing at the note that no due-date link claims, and those linked to it.
    Q_Protocolo = NovaQuery(
            this, QStringLiteral("Q_Protocolo"),
            QStringLiteral("SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR CHAVE, T.CODIGO_ESPECIE, T.NUMERO_TITULO TITULO, T.DATA_VENCIMENTO, T.DATA_EMISSAO,\n"
                           "       T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, TP.CODIGO_BANCO, T.NUMERO_TITULO_BANCO,\n"
                           "       NOVRA.FORMATA_CNPJ(F.CGC) CNPJ, F.CODIGO_FORNECEDOR || ' - ' || F.RAZAO_SOCIAL FORNECEDOR, NVL(F.NOME_FANTASIA, E.FANTASIA) FANTASIA,\n"
                           "       E.ENDERECO || ', ' || E.NUMERO ENDERECO1, 'CEP ' || E.CEP || ' - ' || E.BAIRRO || ' - ' || E.CIDADE || ' - ' || E.UF ENDERECO2,\n"
                           "       N.ESPECIE, N.NOTA_ENTRADA, N.DATA_ENTRADA DATA_ENTRADA_NOTA, C.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || C.DESCRICAO CATEGORIA,\n"
                           "       T.VALOR VALOR_TITULO, N.VALOR_TOTAL VALOR_NOTA, TP.OBSERVACAO,\n"
                           "       FAV.NOME_VENDEDOR NOME_VENDEDOR_FAV,\n"
                           "       CASE WHEN NVL(FAV.CODIGO_BANCO, 0) = 0 THEN NULL ELSE FAV.CODIGO_BANCO || ' - ' || B.NOME END BANCO_FAV,\n"
                           "       FAV.CODIGO_AGENCIA CODIGO_AGENCIA_FAV, FAV.DIGITO_AGENCIA DIGITO_AGENCIA_FAV,\n"
                           "       FAV.CONTA_CORRENTE_FORNECEDOR CONTA_CORRENTE_FORNECEDOR_FAV, FAV.DIGITO_CONTA_CORRENTE DIGITO_CONTA_CORRENTE_FAV\n"
                           "  FROM NOVRA_FIN.V_TITULO_PAGAR T\n"
                           "  JOIN NOVRA_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
                           "  JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                           "  LEFT JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
                           "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                           "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                           "  LEFT JOIN NOVRA_MAT.FORNECEDOR FAV ON FAV.CODIGO_FORNECEDOR = NVL(TP.CODIGO_FAVORECIDO, T.CODIGO_FORNECEDOR)\n"
                           "  LEFT JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = FAV.CODIGO_BANCO\n"
                           " WHERE NVL(T.ORIGEM, ' ') <> 'A'\n"
                           "   AND ((T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                           "         AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))\n"
                           "        OR T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM NOVRA_MAT.VENCIMENTOS_NOTA V\n"
                           "                                          WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA))\n"
                           " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR"));
    btnProtocolo->OnClick = [this](QObject *s) { btnProtocoloClick(s); };
    // The menu item calls the handler directly and passes the button as sender, so the button's
    // enabled state plays no part.
    Protocolo1->OnClick = [this](QObject *) { btnProtocoloClick(btnProtocolo); };
}

// Opens the titles, builds the report in code, shows it in the preview and releases everything on
// the way out. The report is built anew at each click, so nothing carries over from one print to
// the next.
void TF_Nota_Entrada_Detalhe_Novo::btnProtocoloClick(QObject *)
{
    // Closed first so that the new note key takes effect and the titles are read again.
    Q_Protocolo->Close();
    Q_Protocolo->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_Protocolo->Open();
    // Going to the last row makes the dataset fetch all titles; First then puts it back at the
    // start for printing.
    Q_Protocolo->Last();
    Q_Protocolo->First();
    // Without titles the query is closed here, because the object that closes it on the normal
    // path does not exist yet.
    if (Q_Protocolo->IsEmpty()) {
        Q_Protocolo->Close();
        MessageBox(QStringLiteral("Não existe Protocolo a ser impresso!"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        return;
    }

    // Lives on the stack until this method returns. The BeforePrint handler holds a reference to
    // it, so printing has to end before then.
    TppReport ppProtocolo(this);
    ppProtocolo.setObjectName(QStringLiteral("ppProtocolo"));
    ppProtocolo.DataSet = Q_Protocolo;
    ppProtocolo.ReportTitle = QStringLiteral("Protocolo de Pagamento");
    ppProtocolo.AllowPrintToFile = true;  // the print dialog also writes a PDF
    TReportBand *det = ppProtocolo.Band(TBandType::rbDetail);
    // Two blocks fill the printable height of the page (277 mm): the second is always the last
    // one on its page.
    det->Height = 138;
    // The block is laid out by absolute positions, with rows 6 mm apart in most places. Moving one
    // row does not move those below it.
    auto *titulo = rotulo(det, QStringLiteral("Protocolo de Pagamento"), 65, 2, 60);
    titulo->Font.setPointSize(14);
    titulo->Height = 7;
    rotulo(det, QStringLiteral("Vencimento:"), 0, 12, 22);
    texto(det, "DATA_VENCIMENTO", 23, 12, 25, QStringLiteral("dd/mm/yyyy"));
    rotulo(det, QStringLiteral("Emissão:"), 70, 12, 17);
    texto(det, "DATA_EMISSAO", 88, 12, 25, QStringLiteral("dd/mm/yyyy"));
    rotulo(det, QStringLiteral("Chave:"), 140, 12, 14);
    texto(det, "CHAVE", 155, 12, 35);
    rotulo(det, QStringLiteral("Empresa:"), 0, 18, 18);
    texto(det, "CODIGO_EMPRESA", 23, 18, 15);
    rotulo(det, QStringLiteral("Empresa Local"), 70, 18, 28);
    texto(det, "CODIGO_EMPRESA_LOCAL", 99, 18, 15);
    texto(det, "CODIGO_ESPECIE", 140, 18, 14);
    // Kept in a variable because its display format may be replaced further down, once the country
    // is known; ppDBNota is kept for the same reason.
    TReportDBText *ppDBTitulo = texto(det, "TITULO", 155, 18, 45);
    rotulo(det, QStringLiteral("CNPJ:"), 0, 24, 12);
    texto(det, "CNPJ", 23, 24, 40);
    rotulo(det, QStringLiteral("Fornecedor:"), 70, 24, 22);
    texto(det, "FORNECEDOR", 93, 24, 107);
    texto(det, "FANTASIA", 93, 30, 107);
    texto(det, "ENDERECO1", 93, 36, 107);
    texto(det, "ENDERECO2", 93, 42, 107);
    rotulo(det, QStringLiteral("Nota Entrada:"), 0, 50, 26);
    texto(det, "ESPECIE", 27, 50, 12);
    TReportDBText *ppDBNota = texto(det, "NOTA_ENTRADA", 40, 50, 35);
    rotulo(det, QStringLiteral("Data Entrada:"), 80, 50, 26);
    texto(det, "DATA_ENTRADA_NOTA", 107, 50, 25, QStringLiteral("dd/mm/yyyy"));
    rotulo(det, QStringLiteral("Valor Nota:"), 140, 50, 22);
    texto(det, "VALOR_NOTA", 163, 50, 37, QStringLiteral("#,0.00;(#,0.00)"))->Alignment = TAlignment::taRightJustify;
    rotulo(det, QStringLiteral("Categoria:"), 0, 56, 22);
    texto(det, "CATEGORIA", 27, 56, 110);
    rotulo(det, QStringLiteral("Banco:"), 0, 62, 14);
    texto(det, "CODIGO_BANCO", 27, 62, 15);
    rotulo(det, QStringLiteral("Número Boleto:"), 60, 62, 28);
    texto(det, "NUMERO_TITULO_BANCO", 89, 62, 50);
    texto(det, "VALOR_TITULO", 163, 62, 37, QStringLiteral("#,0.00;(#,0.00)"))->Alignment = TAlignment::taRightJustify;
    rotulo(det, QStringLiteral("Observações"), 0, 68, 30);
    // A memo, since the remarks can take several lines. It ends at 73 + 18 = 91 mm, just above the
    // seller's row at 93.
    auto *obs = new TReportDBMemo(det, QStringLiteral("OBSERVACAO"));
    obs->Left = 0, obs->Top = 73, obs->Width = 200, obs->Height = 18;
    TReportLabel *ppLblVendedor = rotulo(det, QStringLiteral("Vendedor:"), 0, 93, 20);
    TReportDBText *ppDBVendedor = texto(det, "NOME_VENDEDOR_FAV", 21, 93, 100);
    // Snapshot of the band before the bank row is added. Whatever is created between here and the
    // second list counts as bank row and is hidden with it, so a field that must always print
    // belongs outside these lines.
    const QList<TReportComponent *> antesDoBanco = det->Components();
    rotulo(det, QStringLiteral("Banco:"), 0, 99, 14);
    texto(det, "BANCO_FAV", 15, 99, 60);
    rotulo(det, QStringLiteral("Agência:"), 78, 99, 17);
    texto(det, "CODIGO_AGENCIA_FAV", 96, 99, 18);
    rotulo(det, QStringLiteral("Dígito:"), 115, 99, 14);
    texto(det, "DIGITO_AGENCIA_FAV", 130, 99, 6);
    rotulo(det, QStringLiteral("Conta:"), 138, 99, 13);
    texto(det, "CONTA_CORRENTE_FORNECEDOR_FAV", 152, 99, 25);
    rotulo(det, QStringLiteral("Dígito:"), 178, 99, 14);
    texto(det, "DIGITO_CONTA_CORRENTE_FAV", 193, 99, 7);
    QList<TReportComponent *> regiaoBanco = det->Components();
    // Removing the earlier components leaves the ten labels and fields of the bank row.
    for (TReportComponent *c : antesDoBanco)
        regiaoBanco.removeOne(c);
    // Left edges of the three signature lines. Each is 60 mm wide, which leaves gaps of 10 and
    // ends the last one at 200.
    const double assinatura[] = {0, 70, 140};
    const char *assinaturas[] = {"Recepção", "Conferência", "Autorização"};
    for (int i = 0; i < 3; ++i) {
        auto *l = new TReportLine(det, TLinePosition::lpTop);
        l->Left = assinatura[i], l->Top = 120, l->Width = 60, l->Height = 1;
        rotulo(det, QString::fromUtf8(assinaturas[i]), assinatura[i], 121, 60, false)->Alignment = TAlignment::taCenter;
    }
    // The rule that separates two blocks. It ends at 136 mm, inside the band's 138.
    auto *ppLine1 = new TReportLine(det, TLinePosition::lpBottom);
    ppLine1->setObjectName(QStringLiteral("ppLine1"));
    ppLine1->Left = 0, ppLine1->Top = 134, ppLine1->Width = ppProtocolo.PrintableWidth(), ppLine1->Height = 2;

    // The country's number formats: Uruguay's invoice and title numbers are split in groups.
    auto config = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_PAIS_EMPRESA FROM NOVRA.CONFIG_NOVRA"));
    config->Open();
    if (!config->IsEmpty()) {
        // With another country, or no configuration row, both numbers keep their default format.
        if (config->Fields(0)->AsInteger() == 5860) {
            ppDBNota->DisplayFormat = QStringLiteral("000-###-#######;0;_");
            ppDBTitulo->DisplayFormat = QStringLiteral("000-###-#######-#;0;");
        }
    }
    // Runs before each block, with the query on that block's title. The report and this form are
    // reached by reference, while the component pointers are copied into the handler.
    det->BeforePrint = [&ppProtocolo, ppLine1, ppLblVendedor, ppDBVendedor, regiaoBanco, this](TReportBand *, bool &) {
        // The rule belongs under the first block of a page: blocks 1, 3 and 5 show it, 2 and 4 do
        // not. This relies on two blocks to a page, 2 × 138 = 276 of the 277 mm; another band
        // height would need another test.
        ppLine1->Visible = ppProtocolo.DetailNo() % 2 == 1;
        const bool vendedor = !Q_Protocolo->FieldByName(QStringLiteral("NOME_VENDEDOR_FAV"))->AsString().trimmed().isEmpty();
        // The same components print every title, so visibility is set both ways each time.
        // Otherwise a title without seller or bank would hide them for the titles after it.
        ppLblVendedor->Visible = vendedor;
        ppDBVendedor->Visible = vendedor;
        const bool banco = !Q_Protocolo->FieldByName(QStringLiteral("BANCO_FAV"))->AsString().trimmed().isEmpty();
        for (TReportComponent *c : regiaoBanco)
            c->Visible = banco;
    };

    F_Preview = CreateForm<TF_Preview>(this);
    // Cleans up in its destructor, so the preview is deleted and the query closed on an exception
    // as well as on a normal return.
    struct Libera {
        TQuery *q;
        ~Libera()
        {
            // libera is declared after ppProtocolo and so is destroyed before it: the preview goes
            // first, while the report it shows and the report's dataset still exist.
            delete F_Preview;
            // The pointer is global, so it is cleared to keep other code from using the deleted
            // form.
            F_Preview = nullptr;
            q->Close();
        }
    } libera{Q_Protocolo};
    // Has to return after the preview is finished, since the form, the query and the report are
    // released right after it.
    F_Preview->Execute(&ppProtocolo);
}
