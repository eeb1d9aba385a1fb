/*
 * Reads a workstation's serial reader settings from the database and puts them on a TComPort.
 * ParametrosLeitor() returns the opened query, which the caller owns and can hand to
 * AplicaParametrosLeitor(), where stored numbers and Portuguese words become port settings; that
 * step does not open the port. ConfiguraPortaLeitor() instead lets the user set the port in a
 * dialog and then opens it.
 */
#include "finance/ParametrosLeitor.h"

#include "db/Query.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/ComPort.h"
#include "vcl/ComSetup.h"
#include "vcl/Dialogs.h"

std::unique_ptr<TQuery> ParametrosLeitor()
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6018 */ * FROM novra_pcp.parametro_balanca\n"
                                         " WHERE codigo_empresa = :codigo_empresa AND estacao = :estacao"));
    q->ParamByName(QStringLiteral("codigo_empresa"))->SetValue(EmpresaAtual());
    q->ParamByName(QStringLiteral("estacao"))->SetAsString(NomeEstacao().toUpper());
    q->Open();
    return q;
}

void AplicaParametrosLeitor(TComPort *porta, TQuery *q)
{
    auto texto = [q](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsString(); };
    auto numero = [q](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsFloat(); };
    porta->Port = texto("porta_leitor");
    // The stored number is cut to a whole one and matched against the listed speeds: 9600 gives
    // br9600, while 57600 matches no case and the port keeps the speed it had.
    switch (int(numero("bits_segundos_leitor"))) {
    case 2400: porta->BaudRate = TBaudRate::br2400; break;
    case 4800: porta->BaudRate = TBaudRate::br4800; break;
    case 9600: porta->BaudRate = TBaudRate::br9600; break;
    case 14400: porta->BaudRate = TBaudRate::br14400; break;
    case 19200: porta->BaudRate = TBaudRate::br19200; break;
    case 38400: porta->BaudRate = TBaudRate::br38400; break;
    default: break;
    }
    switch (int(numero("bits_dados_leitor"))) {
    case 5: porta->DataBits = TDataBits::dbFive; break;
    case 6: porta->DataBits = TDataBits::dbSix; break;
    case 7: porta->DataBits = TDataBits::dbSeven; break;
    case 8: porta->DataBits = TDataBits::dbEight; break;
    default: break;
    }
    // Kept as a double, unlike the numbers above, since cutting 1.5 to an int would give 1 and
    // select one stop bit.
    const double parada = numero("Bits_Parada_leitor");
    porta->StopBits = parada == 1 ? TStopBits::sbOneStopBit : parada == 1.5 ? TStopBits::sbOne5StopBits : TStopBits::sbTwoStopBits;
    const QString paridade = texto("Paridade_leitor");
    // "Ímpar" is a QStringLiteral because of its accent: QLatin1String would take the UTF-8 bytes
    // as separate characters and the comparison would fail.
    porta->Parity = paridade == QLatin1String("Nenhum")   ? TParityBits::prNone
                    : paridade == QLatin1String("Par")    ? TParityBits::prEven
                    : paridade == QStringLiteral("Ímpar") ? TParityBits::prOdd
                    : paridade == QLatin1String("Marca")  ? TParityBits::prMark
                                                          : TParityBits::prSpace;
    const QString fluxo = texto("Controle_Fluxo_leitor");
    if (fluxo == QLatin1String("Nenhum"))
        porta->FlowControl.SetFlowControl(TFlowControl::fcNone);
    else if (fluxo == QLatin1String("Hardware"))
        porta->FlowControl.SetFlowControl(TFlowControl::fcHardware);
    else if (fluxo == QLatin1String("Software"))
        porta->FlowControl.SetFlowControl(TFlowControl::fcSoftware);
}

void AvisaLeitorIndisponivel()
{
    MessageBox(QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de parâmetros "
                              "ou no botão \"Leitor\" desta Tela!"),
               QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
}

void ConfiguraPortaLeitor(TComPort *porta, QWidget *dono)
{
    try {
        if (porta->Connected())
            porta->Close();
        ShowComSetupDialog(porta, dono);
        // The dialog may have opened the port already, so it is opened here just when still
        // closed. An exception from an earlier step skips this one too.
        if (!porta->Connected())
            porta->Open();
    } catch (const std::exception &) {
    }
}
